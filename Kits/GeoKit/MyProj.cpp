/*
 * Wraps one PROJ transformation together with a context of its own. init creates both and hands
 * them to the object, whose destructor frees them; forward and inverse pick the direction and
 * leave the work to transform. transform and errorText use the same context, so both take the
 * object's mutex, and that is what lets several threads share one projection.
 */
#include "MyProj.h"

#include <proj.h>

#include <cmath>

namespace {

std::string textOf(PJ_CONTEXT* context, int errorCode)
{
    // Code 0 gives an empty text without asking the library. A null answer becomes empty too,
    // since a std::string must not be built from a null pointer.
    const char* text = errorCode ? proj_context_errno_string(context, errorCode) : nullptr;
    return text ? std::string(text) : std::string();
}

} // namespace

std::unique_ptr<MyProj> MyProj::init(const std::vector<std::string>& parameters, int& errorCode,
                                     std::string& errorText)
{
    PJ_CONTEXT* context = proj_context_create();
    if (!context) {
        errorCode = -1;
        errorText = "cannot create a projection context";
        return nullptr;
    }
    proj_log_level(context, PJ_LOG_NONE); // failures are reported by our callers, once, in our format
    std::vector<std::string> copies = parameters; // PROJ takes char**
    std::vector<char*> arguments;
    arguments.reserve(copies.size());
    for (std::string& parameter : copies)
        arguments.push_back(parameter.data());
    PJ* projection = proj_create_argv(context, int(arguments.size()), arguments.data());
    if (!projection) {
        // Code and text both come from the context, so they are taken before it is destroyed;
        // textOf has copied the text by then.
        errorCode = proj_context_errno(context);
        errorText = textOf(context, errorCode);
        proj_context_destroy(context);
        return nullptr;
    }
    errorCode = 0;
    errorText.clear();
    return std::unique_ptr<MyProj>(new MyProj(context, projection));
}

MyProj::MyProj(PJ_CONTEXT* context, PJ* projection) : _context(context), _projection(projection) {}

MyProj::~MyProj()
{
    // The projection goes first because it still refers to its context.
    proj_destroy(_projection);
    proj_context_destroy(_context);
}

MyProj::Result MyProj::transform(int direction, double u, double v) const
{
    std::lock_guard lock(_mutex);
    PJ_COORD coord;
    coord.v[0] = u;
    coord.v[1] = v;
    coord.v[2] = 0;
    coord.v[3] = HUGE_VAL; // no time: no time-dependent step applies
    const PJ_COORD result = proj_trans(_projection, PJ_DIRECTION(direction), coord);
    int errorCode = proj_errno(_projection);
    // The error state stays on the projection until reset, so a bad point would otherwise make the
    // next good one look failed. A result that is not finite without any code is given one here,
    // so errorCode 0 guarantees finite a and b.
    if (errorCode)
        proj_errno_reset(_projection);
    else if (!std::isfinite(result.v[0]) || !std::isfinite(result.v[1]))
        errorCode = PROJ_ERR_COORD_TRANSFM;
    if (errorCode)
        return {HUGE_VAL, HUGE_VAL, errorCode};
    return {result.v[0], result.v[1], 0};
}

MyProj::Result MyProj::forward(double lambda, double phi) const
{
    return transform(PJ_FWD, lambda, phi);
}

MyProj::Result MyProj::inverse(double x, double y) const
{
    return transform(PJ_INV, x, y);
}

std::string MyProj::errorText(int errorCode) const
{
    std::lock_guard lock(_mutex);
    return textOf(_context, errorCode);
}
