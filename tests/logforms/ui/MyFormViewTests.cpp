// The form view's choice of inputs for the computed values, its empty data source, picking and the tab chain.
#include "MyEmptyFormDataSource.h"
#include "MyFieldWidget.h"
#include "MyFormLayoutBasic.h"
#include "MyFormLayoutKLV.h"
#include "MyFormLayoutVKSv1.h"
#include "MyFormLayoutVKSv3.h"
#include "MyFormLayoutVKSv3_km.h"
#include "MyFormLayoutVKSv3_kn.h"
#include "MyFormView.h"
#include "MyLog.h"
#include "MyTextAreaWidget.h"
#include "TestDataSource.h"
#include "TestFormLayout.h"

#include <gtest/gtest.h>

using namespace uitest;

namespace {

TEST(MyFormViewInputsTest, EachModelNamesTheInputsOfItsComputedValues)
{
    struct Case {
        const MyFormLayout* model;
        QString speed;
    };
    const Case cases[] = {
        {&MyFormLayoutBasic::sharedInstance(), MyTagBaseFactor},
        {&MyFormLayoutVKSv1::sharedInstance(), MyTagBaseFactor},
        {&MyFormLayoutVKSv3::sharedInstance(), MyTagBaseFactor},
        {&MyFormLayoutVKSv3_kn::sharedInstance(), MyTagGroundSpeedKn},
        {&MyFormLayoutVKSv3_km::sharedInstance(), MyTagGroundSpeedKmh},
        {&MyFormLayoutKLV::sharedInstance(), MyTagBaseFactor},
    };
    // One capture spans the whole loop, so the check at the end holds for all six models: a layout
    // with a single speed input logs nothing.
    MyLogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model->identifier().toStdString());
        // The view has no window and no data source set here: the input tags depend on the layout
        // alone.
        const MyFormView view(QRectF(0, 0, 784, 560), *c.model);
        EXPECT_EQ(view.speedTag(), c.speed);
        // No model shows the gallon inputs: the litre tags, shown or not, are the inputs.
        EXPECT_EQ(view.fuelFlowTag(), MyTagFuelFlow);
        EXPECT_EQ(view.fuelTaxyConsumptionTag(), MyTagTaxyConsumption);
    }
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(MyFormViewInputsTest, OfTwoSpeedInputsTheLastWinsAndIsLogged)
{
    // The capture has to exist before the view, so that messages logged while the view is being
    // built are not lost.
    MyLogCapture log;
    const MyFormView view(QRectF(0, 0, 784, 560), TestFormLayout::sharedInstance());
    // The test layout has a field for the base factor and one for the ground speed in knots; the
    // latter comes last and is chosen.
    EXPECT_EQ(view.speedTag(), MyTagGroundSpeedKn);
    // Both texts and their order are fixed: first the number of speed fields found, then the tag
    // that is used.
    EXPECT_EQ(log.messages(),
              QStringList({QStringLiteral("-[MyFormView searchSpeedAndFuelTags] form layout llid.test has 2 speed "
                                          "fields"),
                           QStringLiteral("-[MyFormView searchSpeedAndFuelTags] will use "
                                          "com.vks.ventrel.tag.ground.speed.kn for speed computation")}));
}

TEST(MyEmptyFormDataSourceTest, ABlankFormIsEmptyAndReadOnly)
{
    MyEmptyFormDataSource& empty = MyEmptyFormDataSource::sharedInstance();
    EXPECT_EQ(&empty, &MyEmptyFormDataSource::sharedInstance());
    MyFormView view(QRectF(0, 0, 784, 560), TestFormLayout::sharedInstance());
    // A view that was given no data source falls back on the shared empty one, so it does not
    // start with a null source.
    EXPECT_EQ(view.dataSource(), &empty);
    EXPECT_EQ(empty.document(), nullptr);
    // QString's comparison treats null and empty strings as equal, so either would pass here.
    EXPECT_EQ(empty.valueForTag(view, MyTagDate), QString());
    EXPECT_FALSE(empty.isEditableForTag(name0));
    MyLogCapture log;
    empty.setValue(view, QStringLiteral("typed"), name0);
    // Writing to the empty source leaves a log message as its only trace. This matters because the
    // one instance is shared by all blank forms.
    EXPECT_EQ(log.messages(), QStringList(QStringLiteral("-[MyEmptyFormDataSource formView:setValue:forTag:] ignored")));
}

class FormViewTest : public ::testing::Test {
protected:
    void SetUp() override { view.setDataSource(&source); }

    // Returns the first field with the tag, still owned by the view, or null. The tests
    // dereference the result directly, so they must pass tags that the test layout contains.
    MyInputWidget* field(const QString& tag)
    {
        for (const auto& widget : view.fieldWidgetArray())
            if (widget->layoutItemTag() == tag)
                return widget.get();
        return nullptr;
    }

    // The view is handed the address of source, so source is declared first: members are destroyed
    // in reverse order, and it outlives the view.
    TestDataSource source;
    MyFormView view {QRectF(0, 0, 784, 560), TestFormLayout::sharedInstance()};
};

TEST_F(FormViewTest, PicksTheLastFieldOfANameOrUnderThePointer)
{
    MyInputWidget* destination = field(MyTagDestinationName);
    // The name is that of a departure field, yet the destination is found: when fields share a
    // name, the later one wins.
    EXPECT_EQ(view.pickWidgetWithName(MyNameDepartureNameLeft), destination);
    // Text areas are found by name as well, although they are kept in an array of their own.
    EXPECT_EQ(view.pickWidgetWithName(MyTagNotesLeft), view.textAreaWidgetArray().front().get());
    MyLogCapture log;
    EXPECT_EQ(view.pickWidgetWithName(QStringLiteral("nope")), nullptr);
    EXPECT_EQ(log.messages(),
              QStringList(QStringLiteral("-[MyFormView pickWidgetWithName:] failed to find a widget with name nope")));

    // G4 holds two fields: the later one is on top.
    EXPECT_EQ(view.pickWidgetWithMouseLocation(TestFormLayout::cellRect('G', 'G', 4, 4).center()), destination);
    // Picking with the pointer also reaches the text areas, here the one in columns E to F, rows
    // 10 to 11.
    EXPECT_EQ(view.pickWidgetWithMouseLocation(TestFormLayout::cellRect('E', 'F', 10, 11).center()),
              view.textAreaWidgetArray().front().get());
    // Boxes and labels are never picked; rectangles contain their left and top edges, not their right one.
    EXPECT_EQ(view.pickWidgetWithMouseLocation(QPointF(50, 10)), nullptr);
    EXPECT_EQ(view.pickWidgetWithMouseLocation(TestFormLayout::cellRect('C', 'C', 1, 1).center()), nullptr);
    // This is exactly the top left corner of name0, which belongs to the field.
    EXPECT_EQ(view.pickWidgetWithMouseLocation(QPointF(100, 60)), field(name0));
    // At x = 100 both fields contain the point and the later one, name0, is picked. At 99.5 only
    // the date field is left.
    EXPECT_EQ(view.pickWidgetWithMouseLocation(QPointF(100, 70)), field(name0)); // B starts at 100, A ends at 101
    EXPECT_EQ(view.pickWidgetWithMouseLocation(QPointF(99.5, 70)), field(MyTagDate));
}

TEST_F(FormViewTest, TheTabChainSkipsWhatCannotBeEditedAndLoops)
{
    source.editable = {name0, name1};
    // The plain searches follow the chain one link at a time whatever the data source says, so
    // they stop at heading0, which is not editable. The editable searches go on from there to
    // name1.
    EXPECT_EQ(view.findNextWidget(*field(name0)), field(heading0));
    EXPECT_EQ(view.findPrevWidget(*field(name0)), field(name1));
    EXPECT_EQ(view.findNextEditableWidget(*field(name0)), field(name1));
    EXPECT_EQ(view.findPrevEditableWidget(*field(name1)), field(name0));
    EXPECT_EQ(view.findNextEditableWidget(*field(name1)), field(name0)); // the chain loops back
    source.editable = {name1};
    // The starting field is itself a candidate once the chain has come back to it, so a lone
    // editable field is its own successor and the result is not null.
    EXPECT_EQ(view.findNextEditableWidget(*field(name1)), field(name1)); // all the way round
}

TEST_F(FormViewTest, AChainWithoutEditableFieldEndsAfterItsBound)
{
    MyLogCapture log;
    // No field is editable yet, so nothing on the chain can end the search; a bound on the number
    // of steps does, with null and without a message.
    EXPECT_EQ(view.findNextEditableWidget(*field(MyTagDate)), nullptr);
    EXPECT_EQ(view.findPrevEditableWidget(*field(MyTagGroundSpeedKn)), nullptr);
    EXPECT_TRUE(log.messages().isEmpty());
    // A name that the chain does not continue ends it.
    source.editable = {MyTagBaseFactor};
    // The field is editable, but its chain never leads back to it: the next name is null, the
    // lookup fails and the search gives up.
    EXPECT_EQ(view.findNextEditableWidget(*field(MyTagBaseFactor)), nullptr);
    // The log was still empty above, so this message comes from the last search alone. It also
    // shows that links are followed through pickWidgetWithName, which prints a null name as
    // (null).
    EXPECT_EQ(log.messages(),
              QStringList(
                  QStringLiteral("-[MyFormView pickWidgetWithName:] failed to find a widget with name (null)")));
}

} // namespace
