#pragma once
// The few projection-library calls the kit makes (initialise from parameter texts, forward, inverse, free, error
// text and code), over PROJ's current API. Each projection has its own PROJ context and lock, so one projection
// may be used from several threads at once, and an error code is answered by the call that met it.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct pj_ctx;
struct PJconsts;

class MyProj {
public:
    struct Result {
        double a; // x, or longitude (lambda) in radians; HUGE_VAL on failure
        double b; // y, or latitude (phi) in radians; HUGE_VAL on failure
        int errorCode; // 0 on success
    };

    // pj_init: the parameter texts are "key=value" without a leading "+". No projection when the library refuses
    // them; errorCode and errorText then say why (the text may be empty).
    static std::unique_ptr<MyProj> init(const std::vector<std::string>& parameters, int& errorCode,
                                        std::string& errorText);
    ~MyProj(); // pj_free

    MyProj(const MyProj&) = delete;
    MyProj& operator=(const MyProj&) = delete;

    // pj_fwd: (lambda, phi) in radians to projected (x, y).
    Result forward(double lambda, double phi) const;
    // pj_inv: projected (x, y) to (lambda, phi) in radians.
    Result inverse(double x, double y) const;
    // pj_strerrno: the library's text for an error code; empty when it has none.
    std::string errorText(int errorCode) const;

private:
    MyProj(pj_ctx* context, PJconsts* projection);
    Result transform(int direction, double u, double v) const;

    mutable std::mutex _mutex;
    pj_ctx* _context;
    PJconsts* _projection;
};
