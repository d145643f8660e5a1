#include "MyPopUpCellDelegate.h"

#include "MyTableModel.h"

#include <QComboBox>

namespace {

const char* const chosenProperty = "myChosen";

} // namespace

QWidget* MyPopUpCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const MyTableModel*>(index.model());
    if (!model)
        return nullptr;
    const MyTableColumn& column = model->column(index.column());
    auto* popUp = new QComboBox(parent);
    for (int i = 0; i < column.popUpTitles.size(); ++i)
        popUp->addItem(i < column.popUpImages.size() ? column.popUpImages[i] : QIcon(), column.popUpTitles[i]);
    // A choice ends the edit: the value is written when the pop-up commits.
    connect(popUp, &QComboBox::activated, this, [this, popUp] {
        popUp->setProperty(chosenProperty, true);
        auto* self = const_cast<MyPopUpCellDelegate*>(this);
        emit self->commitData(popUp);
        emit self->closeEditor(popUp);
    });
    return popUp;
}

void MyPopUpCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* popUp = qobject_cast<QComboBox*>(editor))
        popUp->setCurrentIndex(index.data(Qt::EditRole).toInt());
}

void MyPopUpCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    // Only a choice makes an edit; the pop-up closing without one (Escape, a click elsewhere) changes nothing.
    auto* popUp = qobject_cast<QComboBox*>(editor);
    if (popUp && popUp->property(chosenProperty).toBool())
        model->setData(index, popUp->currentIndex(), Qt::EditRole);
}
