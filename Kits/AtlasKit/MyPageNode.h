#pragma once
// One side of a printed A4 sheet (595 x 840 points, origin at the bottom left, y up) and how its pages are
// turned onto it. A side draws into the imposed output through a graphics context.
#include <QString>
#include <QTransform>
#include <cstdint>
#include <memory>

class MyPdfCache;
class MyPdfGraphicsContext;
class MyPdfPageNode;

enum MyPageOrientation : int32_t {
    MyPageOrientationIdentity = 0,
    MyPageOrientationTranslate = 1,        // moved by a whole sheet; the rules never make it
    MyPageOrientationClockwise = 2,        // a quarter turn clockwise
    MyPageOrientationCounterClockwise = 3, // a quarter turn counter-clockwise
};

// Option bit of drawWithOptions: the dashed cutting line between two A5 halves.
inline constexpr uint32_t MyPageDrawCuttingLine = 1u << 0;

class MyPageNode {
public:
    explicit MyPageNode(int32_t orientation)
        : _orientation(orientation)
    {
    }
    virtual ~MyPageNode() = default;

    int32_t orientation() const { return _orientation; }

    // Draws the side in sheet coordinates. isRecto tells whether the side is the front of its sheet.
    virtual void drawWithOptions(uint32_t options, bool isRecto, MyPdfCache& cache,
                                 MyPdfGraphicsContext& context) const = 0;
    virtual bool isEmpty() const = 0;
    virtual QString description() const = 0;

protected:
    // Draws one page of a chart with the transform, when its document opens.
    static void drawPdfPage(const MyPdfPageNode& page, const QTransform& transform, MyPdfCache& cache,
                            MyPdfGraphicsContext& context);

private:
    int32_t _orientation;
};

using MyPageNodePtr = std::shared_ptr<const MyPageNode>;
