/*
 * Runs one edit of a form field from start to end in the editor lent by the form view.
 * startEditing fetches the text from the data source, fits the editor to the field and becomes its
 * delegate; text changes then resize it, and textDidEndEditing hands the text back and releases
 * the editor. _fieldEditor is set only between these two calls, which is how the other methods
 * know that an edit is open.
 */
#include "MyInputWidget.h"

#include "LogFormsLog.h"
#include "MyEditInProgress.h"
#include "MyFieldEditor.h"
#include "MyFieldLayoutItem.h"
#include "MyFormDataSource.h"
#include "MyFormView.h"
#include "MyRect.h"

#include <QPalette>

// The form view takes its editor back from the edited widget before either dies.
MyInputWidget::~MyInputWidget() = default;

bool MyInputWidget::hasFocus() const
{
    return _fieldEditor && _fieldEditor->hasFocus() && _fieldEditor->window()->isActiveWindow();
}

bool MyInputWidget::isEditable() const
{
    const MyFormDataSource* dataSource = _formView->dataSource();
    return dataSource && dataSource->isEditableForTag(layoutItemTag());
}

QString MyInputWidget::layoutItemName() const
{
    return layoutItem().name();
}

QString MyInputWidget::layoutItemTag() const
{
    return layoutItem().tag();
}

QRectF MyInputWidget::focusRect() const
{
    return MyInsetRect(bounds(), -1, -1);
}

bool MyInputWidget::fieldEditorAcceptsText(const QString&) const
{
    return true;
}

QRect MyInputWidget::editorFrame(const QRectF& rect)
{
    return MyIntegralRect(rect).toRect();
}

void MyInputWidget::startEditing()
{
    MyFieldEditor* editor = _formView->fieldEditor();
    // One editor serves the whole form: whatever it edits now is finished first.
    if (editor->delegate() && editor->delegate() != this)
        editor->finishEditing(MyEditEnd::Leave);

    _fieldEditor = editor;
    std::optional<QString> value;
    if (const MyFormDataSource* dataSource = _formView->dataSource())
        value = dataSource->valueForTag(*_formView, layoutItemTag());
    // A missing data source and a tag without a value both open an empty editor.
    const QString content = value.value_or(QString());

    QTextOption paragraphStyle = fieldEditorParagraphStyle();
    paragraphStyle.setAlignment(fieldEditorAlignment());
    editor->document()->setDefaultTextOption(paragraphStyle);
    editor->document()->setDefaultFont(fieldEditorFont());
    editor->setFont(fieldEditorFont());
    editor->setWordWrapMode(paragraphStyle.wrapMode());
    editor->setEditedText(content);
    // The editor still carries the limits of the field edited before; dropping the old minimum
    // first keeps it from conflicting with a smaller new maximum.
    editor->setMinimumSize(0, 0);
    editor->setMaximumSize(editorFrame(fieldEditorMaxRect()).size());
    editor->setMinimumSize(editorFrame(fieldEditorMinRect()).size());
    // Set after the limits, because Qt holds a widget's size between its minimum and maximum.
    editor->setGeometry(editorFrame(fieldEditorRectWithText(content)));
    editor->setFieldEditor(!isFieldEditorMultiline());
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, fieldEditorBackgroundColor());
    palette.setColor(QPalette::Window, fieldEditorBackgroundColor());
    palette.setColor(QPalette::Text, layoutItem().textAttr().color);
    editor->setPalette(palette);
    editor->setDelegate(this);
    editor->beginEditing();

    // Connected only now, so that filling in the initial text above does not trigger a resize.
    _frameObservation = QObject::connect(editor, &QTextEdit::textChanged, editor,
                                         [this] { fieldEditorFrameDidChange(); });

    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    _formView->setFocusRect(focusRect());
}

void MyInputWidget::fieldEditorFrameDidChange()
{
    if (!_fieldEditor)
        return;
    _formView->setFocusRect(focusRect());
    const QRect frame = editorFrame(fieldEditorRectWithText(_fieldEditor->toPlainText()));
    if (frame != _fieldEditor->geometry()) {
        _formView->setNeedsDisplayAtWidget(*this); // the area given up when the text shrinks
        _fieldEditor->setGeometry(frame);
        _formView->setFocusRect(focusRect());
    }
}

void MyInputWidget::textDidEndEditing(int textMovement)
{
    // Kept in a local because the member is cleared midway while the editor is still needed. A
    // second call finds the member null and does nothing, so the text is handed over once.
    MyFieldEditor* editor = _fieldEditor;
    if (!editor)
        return;
    const QString text = editor->toPlainText();
    if (MyFormDataSource* dataSource = _formView->dataSource()) {
        dataSource->setValue(*_formView, text, layoutItemTag());
    } else {
        MyLog(lcLogForms, "%s ignored text editing because data source is nil", "-[MyInputWidget textDidEndEditing:]");
        MyLog(lcLogForms, "%s text = %s", "-[MyInputWidget textDidEndEditing:]", MyUtf8(text));
    }

    QObject::disconnect(_frameObservation);
    // The delegate and _fieldEditor are both cleared before the focus moves and the editor hides,
    // so the loss of focus this causes finds no edit left to end.
    editor->setDelegate(nullptr);
    _formView->setNeedsDisplayAtWidget(*this); // the editor's area, before the editor is forgotten
    _fieldEditor = nullptr;
    // The keyboard stays in the form when the user ended the edit from the keyboard; when another element took
    // it, it stays there.
    if (editor->hasFocus())
        _formView->setFocus(Qt::OtherFocusReason);
    editor->hide();
    _formView->setFocusRect(QRectF());
    // Has to come last: after Tab it may start the next edit at once in this same editor, which
    // must be fully released and hidden by then.
    _formView->widgetDidEndEditing(*this, textMovement);
}
