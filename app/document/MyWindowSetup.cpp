/*
 * Tells a keyed archive registry how a window setup is written and read back, with one function
 * for each direction. The two functions must agree on the key strings and on the kind of value
 * under each. A registry built once from the same registration serves callers that need these
 * classes alone.
 */
#include "MyWindowSetup.h"

#include "MyKeyedArchiver.h"
#include "MyKeyedUnarchiver.h"

MyWindowSetup::MyWindowSetup(const QString& savedFrame, std::shared_ptr<MyOutlineViewSetup> outlineViewSetup)
    : _savedFrame(savedFrame)
    , _outlineViewSetup(std::move(outlineViewSetup))
{
}

void MyWindowSetup::registerClasses(MyKeyedArchiveRegistry& registry)
{
    registry.add<MyWindowSetup>(
        QStringLiteral("MyWindowSetup"), {QStringLiteral("NSObject")},
        [](const MyWindowSetup& setup, MyKeyedArchiver& archiver) {
            archiver.encodeString(setup._savedFrame, "MySavedFrame");
            archiver.encodeObject(setup._outlineViewSetup, "MyOutlineViewSetup");
        },
        [](MyWindowSetup& setup, MyKeyedUnarchiver& unarchiver) {
            setup._savedFrame = unarchiver.decodeString("MySavedFrame");
            setup._outlineViewSetup = unarchiver.decodeObject<MyOutlineViewSetup>("MyOutlineViewSetup");
        });
    // The second field is an object of another class, so that class is registered along with this
    // one.
    MyOutlineViewSetup::registerClasses(registry);
}

const MyKeyedArchiveRegistry& MyWindowSetup::archiveClasses()
{
    // Built on the first call and shared by later ones.
    static const MyKeyedArchiveRegistry registry = [] {
        MyKeyedArchiveRegistry classes;
        registerClasses(classes);
        return classes;
    }();
    return registry;
}
