/*
 * Builds a row of checkable buttons whose ids in the exclusive group are the segment numbers 0 to
 * 2. A click checks its button before segmentClicked goes out, so a receiver reads the new choice
 * from selectedSegment, while _setSegment still holds the last one set by code.
 */
#include "MyToolbarSegmentedControl.h"

#include "MyLocalizedString.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QToolButton>

MyToolbarSegmentedControl::MyToolbarSegmentedControl(QWidget* parent)
    : QWidget(parent)
    , _group(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QString keys[] = {QStringLiteral("toolbar-segment-selection-tool"), QStringLiteral("toolbar-segment-draw-tool"),
                            QStringLiteral("toolbar-segment-zoom-tool")};
    int segment = 0;
    for (const QString& key : keys) {
        auto* button = new QToolButton(this);
        button->setText(MyLocalizedString(key));
        button->setToolTip(MyLocalizedString(key + QStringLiteral("-tip")));
        button->setCheckable(true);
        button->setAutoRaise(false);
        layout->addWidget(button);
        _group->addButton(button, segment++);
    }
    // Matches the initial _setSegment, so showSetSegment works before any segment has been set.
    _group->button(0)->setChecked(true);
    // idClicked comes from clicks, not from setChecked, so a receiver may call setSelectedSegment
    // without triggering itself.
    connect(_group, &QButtonGroup::idClicked, this, &MyToolbarSegmentedControl::segmentClicked);
}

int MyToolbarSegmentedControl::segmentCount() const
{
    return _group->buttons().size();
}

int MyToolbarSegmentedControl::selectedSegment() const
{
    return _group->checkedId();
}

void MyToolbarSegmentedControl::setSelectedSegment(int segment)
{
    if (QAbstractButton* button = _group->button(segment)) {
        button->setChecked(true);
        _setSegment = segment;
    }
}

void MyToolbarSegmentedControl::showSetSegment()
{
    setSelectedSegment(_setSegment);
}
