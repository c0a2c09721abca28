// SPDX-License-Identifier: GPL-3.0-or-later
// TEditAlign: the value field of the windows, an edit box with alignment and Enter-moves-on behaviour.
#include "editalign.h"

#include "multilineedit.h"
#include "unreadablemark.h"
#include "valuelineedit.h"

#include <QApplication>
#include <QMetaMethod>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

#include <utility>

namespace {

constexpr char16_t CarriageReturn = 13;

Qt::Alignment horizontalAlignment(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

// Focus that comes back with the window or from a menu is no move between controls.
bool isControlChange(Qt::FocusReason reason)
{
    // Window activation, a popup and the menu bar's keyboard mode (Alt, F10) leave the focus where it was
    // as far as the user is concerned: the box is neither left nor entered anew.
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason;
}

} // namespace

TEditAlign::TEditAlign(QWidget* parent, TAlignment alignment)
    : QWidget(parent)
    , m_alignment(alignment)
{
    createEditor();
    setFocusPolicy(Qt::StrongFocus);
}

TEditAlign::~TEditAlign()
{
    // QWidget's destructor still takes the focus from the editor, which would then report to a box that is
    // gone; the editor reports no more from here on.
    disconnect(m_editor, nullptr, this, nullptr);
    if (m_lineEdit) {
        m_lineEdit->setFocusKeySource({});
        m_lineEdit->setAccessKeySource({});
    }
}

TAlignment TEditAlign::alignment() const
{
    return m_alignment;
}

void TEditAlign::setAlignment(TAlignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    createEditor();
}

bool TEditAlign::exitOnEnterKey() const
{
    return m_exitOnEnterKey;
}

void TEditAlign::setExitOnEnterKey(bool value)
{
    if (value == m_exitOnEnterKey)
        return;
    m_exitOnEnterKey = value;
    if (m_exitOnEnterKey && m_multiLine)
        setMultiLine(false);
}

bool TEditAlign::multiLine() const
{
    return m_multiLine;
}

void TEditAlign::setMultiLine(bool value)
{
    if (value == m_multiLine)
        return;
    m_multiLine = value;
    if (m_multiLine)
        m_exitOnEnterKey = false;
    else
        RemoveLineBreaks();
    // A Qt editor cannot change between one and several lines, so the box gets the editor its
    // style now asks for at once instead of at some later re-creation.
    if (multiLineStyle() != (m_memo != nullptr))
        createEditor();
}

bool TEditAlign::oldOS() const
{
    return m_oldOS;
}

void TEditAlign::setOldOS(bool value)
{
    if (value == m_oldOS)
        return;
    m_oldOS = value;
    createEditor();
}

bool TEditAlign::wordWrap() const
{
    return m_wordWrap;
}

void TEditAlign::setWordWrap(bool value)
{
    if (value == m_wordWrap)
        return;
    m_wordWrap = value;
    createEditor();
}

bool TEditAlign::autoSelect() const
{
    return m_autoSelect;
}

void TEditAlign::setAutoSelect(bool value)
{
    m_autoSelect = value;
}

QString TEditAlign::text() const
{
    return m_lineEdit ? m_lineEdit->text() : m_memo->text();
}

void TEditAlign::setText(const QString& text)
{
    // The same text again changes nothing, not even for assistive technology, which would hear the whole
    // text removed and written anew.
    if (text == this->text())
        return;
    showTextInEditor(text);
}

QColor TEditAlign::color() const
{
    return palette().color(QPalette::Base);
}

void TEditAlign::setColor(const QColor& color)
{
    // The editor inherits the palette, so a re-created editor shows the colour too.
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

void TEditAlign::setReadOnly(bool readOnly)
{
    if (m_lineEdit)
        m_lineEdit->setReadOnly(readOnly);
    else
        m_memo->setReadOnly(readOnly);
}

bool TEditAlign::isReadOnly() const
{
    return m_lineEdit ? m_lineEdit->isReadOnly() : m_memo->isReadOnly();
}

QString TEditAlign::selectedText() const
{
    if (m_lineEdit)
        return m_lineEdit->selectedText();
    return m_memo->textCursor().selectedText();
}

int TEditAlign::WindowStyle() const
{
    using namespace EditStyle;
    int style = ES_AUTOHSCROLL | ES_AUTOVSCROLL;
    if (m_oldOS || m_multiLine)
        style |= ES_MULTILINE;
    switch (m_alignment) {
    case taLeftJustify:
        style |= ES_LEFT;
        break;
    case taRightJustify:
        style |= ES_RIGHT;
        break;
    case taCenter:
        style |= ES_CENTER;
        break;
    }
    if (m_wordWrap)
        style &= ~ES_AUTOHSCROLL;
    return style;
}

int TEditAlign::recreateCount() const
{
    return m_recreateCount;
}

QWidget* TEditAlign::editor() const
{
    return m_editor;
}

void TEditAlign::setAccessibleName(const QString& name)
{
    QWidget::setAccessibleName(name);
    m_editor->setAccessibleName(name);
}

void TEditAlign::setAccessibleDescription(const QString& description)
{
    if (isMarkedUnreadable())
        m_descriptionBehindMark = description;
    else
        showDescription(description);
}

void TEditAlign::showDescription(const QString& shown)
{
    QWidget::setAccessibleDescription(shown);
    m_editor->setAccessibleDescription(shown);
    m_editor->setToolTip(shownToolTip());
}

QString TEditAlign::shownToolTip() const
{
    // Seen as well as heard: the mouse shows the reason of the mark, before the box's own hint.
    if (!isMarkedUnreadable())
        return toolTip();
    if (toolTip().isEmpty())
        return m_unreadableReason;
    return m_unreadableReason + QLatin1Char('\n') + toolTip();
}

void TEditAlign::markUnreadable(const QString& why)
{
    if (why.isEmpty()) {
        clearUnreadableMark();
        return;
    }
    const bool wasMarked = isMarkedUnreadable();
    if (!wasMarked)
        m_descriptionBehindMark = accessibleDescription();
    m_unreadableReason = why;
    showDescription(why);
    if (!wasMarked)
        applyMark();
}

void TEditAlign::clearUnreadableMark()
{
    if (!isMarkedUnreadable())
        return;
    m_unreadableReason.clear();
    showDescription(std::exchange(m_descriptionBehindMark, QString()));
    applyMark();
}

bool TEditAlign::isMarkedUnreadable() const
{
    return !m_unreadableReason.isEmpty();
}

void TEditAlign::applyMark()
{
    const bool marked = isMarkedUnreadable();
    // The editor owns its effect and deletes the one it had.
    m_editor->setGraphicsEffect(marked ? new UnreadableMark : nullptr);
    if (m_lineEdit) {
        // The text keeps clear of the sign and stays centred in the room that is left. The line edit keeps its
        // text its frame and two pixels more from the edge already, so only the rest is taken.
        const int ownInset = m_lineEdit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_lineEdit) + 2;
        const int margin = marked ? qMax(0, UnreadableMark::SignWidth(height()) + 1 - ownInset) : 0;
        m_lineEdit->setTextMargins(0, 0, margin, 0);
    }
}

bool TEditAlign::isClickHandled() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TEditAlign::clicked));
}

void TEditAlign::setShortcut(const QKeySequence& key)
{
    if (key.isEmpty()) {
        delete m_shortcut;
        m_shortcut = nullptr;
        return;
    }
    if (!m_shortcut) {
        // Owned by the box, the key works while the box's window is active and the box can be used.
        m_shortcut = new QShortcut(this);
        m_shortcut->setContext(Qt::WindowShortcut);
        m_shortcut->setAutoRepeat(false);
        connect(m_shortcut, &QShortcut::activated, this, &TEditAlign::shortcutPressed);
    }
    m_shortcut->setKey(key);
}

QKeySequence TEditAlign::focusKey() const
{
    return isClickHandled() ? QKeySequence() : shortcut();
}

QKeySequence TEditAlign::shortcut() const
{
    return m_shortcut ? m_shortcut->key() : QKeySequence();
}

void TEditAlign::shortcutPressed()
{
    if (!isEnabled())
        return;
    if (isClickHandled()) {
        // What the click does, without the click's move of the focus: the user goes on where the key was pressed.
        Q_EMIT clicked();
        return;
    }
    // Entered from the keyboard: the field that had the focus is left, and the box's text is selected.
    m_editor->setFocus(Qt::ShortcutFocusReason);
}

void TEditAlign::click()
{
    if (!isEnabled())
        return;
    if (!m_editor->hasFocus()) {
        // Leaving another field on the way runs its exit, as a click does.
        m_editor->setFocus(Qt::MouseFocusReason);
        EnteredByMouse = true;
    }
    // No press of a mouse button follows to take up the mark.
    m_focusFromMouse = false;
    Q_EMIT clicked();
    selectAfterMouseEntry();
}

bool TEditAlign::isDoubleClickHandled() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&TEditAlign::doubleClicked));
}

void TEditAlign::setDoubleClickShortcut(const QKeySequence& key)
{
    if (key.isEmpty()) {
        delete m_doubleClickShortcut;
        m_doubleClickShortcut = nullptr;
        return;
    }
    if (!m_doubleClickShortcut) {
        m_doubleClickShortcut = new QShortcut(this);
        m_doubleClickShortcut->setContext(Qt::WindowShortcut);
        m_doubleClickShortcut->setAutoRepeat(false);
        connect(m_doubleClickShortcut, &QShortcut::activated, this, &TEditAlign::doubleClick);
    }
    m_doubleClickShortcut->setKey(key);
}

QKeySequence TEditAlign::doubleClickShortcut() const
{
    return m_doubleClickShortcut ? m_doubleClickShortcut->key() : QKeySequence();
}

void TEditAlign::doubleClick()
{
    if (isEnabled())
        Q_EMIT doubleClicked();
}

QSize TEditAlign::sizeHint() const
{
    return m_editor->sizeHint();
}

QSize TEditAlign::minimumSizeHint() const
{
    return m_editor->minimumSizeHint();
}

bool TEditAlign::multiLineStyle() const
{
    return (WindowStyle() & EditStyle::ES_MULTILINE) != 0;
}

void TEditAlign::createEditor()
{
    const int style = WindowStyle();
    QWidget* const previous = m_editor;
    const bool hadFocus = previous && previous->hasFocus();
    // What the editor that goes holds of its own passes to the new one.
    const QString text = previous ? this->text() : QString();
    const bool readOnly = previous && isReadOnly();
    m_recreating = true;

    if (style & EditStyle::ES_MULTILINE) {
        m_memo = new MultiLineEdit(this);
        m_lineEdit = nullptr;
        m_editor = m_memo;
        m_memo->setTabChangesFocus(true);
        m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_memo->setLineWrapMode((style & EditStyle::ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap
                                                                    : QPlainTextEdit::WidgetWidth);
        QTextOption option = m_memo->document()->defaultTextOption();
        option.setAlignment(horizontalAlignment(m_alignment));
        m_memo->document()->setDefaultTextOption(option);
        m_memo->setReadOnly(readOnly);
        connectEditor(m_memo);
    } else {
        m_lineEdit = new ValueLineEdit(this);
        m_memo = nullptr;
        m_editor = m_lineEdit;
        m_lineEdit->setAlignment(horizontalAlignment(m_alignment) | Qt::AlignVCenter);
        m_lineEdit->setReadOnly(readOnly);
        // Whether the key enters the box or clicks it is known only when asked: a click handler may come later.
        m_lineEdit->setFocusKeySource([this] { return focusKey(); });
        m_lineEdit->setAccessKeySource([this] { return shortcut(); });
        connectEditor(m_lineEdit);
    }
    m_editor->setFocusPolicy(focusPolicy());
    m_editor->setGeometry(rect());
    // Screen readers describe the focused editor by its own name and hint, not by those of the box.
    m_editor->setAccessibleName(accessibleName());
    m_editor->setAccessibleDescription(accessibleDescription());
    m_editor->setToolTip(shownToolTip());
    showTextInEditor(text);
    applyCursor();
    if (isMarkedUnreadable())
        applyMark();
    setFocusProxy(m_editor);
    m_editor->setVisible(true);

    if (previous) {
        ++m_recreateCount;
        // A new child joins the end of the window's tab chain; put it back at the box's place.
        const Qt::FocusPolicy policy = focusPolicy();
        if (policy == Qt::NoFocus)
            setFocusPolicy(Qt::StrongFocus);
        QWidget::setTabOrder(previous, m_editor);
        setFocusPolicy(policy);
        if (hadFocus)
            m_editor->setFocus(Qt::OtherFocusReason);
        // The old editor reports no more; it may be the sender of the event that led here.
        previous->disconnect(this);
        previous->hide();
        previous->deleteLater();
    }
    m_recreating = false;
    updateGeometry();
}

template <class Editor>
void TEditAlign::connectEditor(Editor* editor)
{
    connect(editor, &Editor::keyTyped, this, &TEditAlign::editorKeyTyped);
    connect(editor, &Editor::focusEntered, this, &TEditAlign::editorEntered);
    connect(editor, &Editor::focusLeft, this, &TEditAlign::editorLeft);
    connect(editor, &Editor::mousePressed, this, &TEditAlign::editorPressed);
    connect(editor, &Editor::mouseReleased, this, &TEditAlign::editorReleased);
    connect(editor, &Editor::mouseDoubleClicked, this, &TEditAlign::editorDoubleClicked);
}

void TEditAlign::showTextInEditor(const QString& text)
{
    if (m_lineEdit) {
        m_lineEdit->setText(text);
        // A text set by the program is shown from its first character, as the system's edit box does;
        // the caret at the end would scroll the leading digits of a long result out of sight.
        m_lineEdit->setCursorPosition(0);
    } else {
        m_memo->setText(text);
    }
}

void TEditAlign::RemoveLineBreaks()
{
    QString joined = text();
    for (qsizetype at = joined.indexOf(QChar(CarriageReturn)); at >= 0;
         at = joined.indexOf(QChar(CarriageReturn)))
        joined.remove(at, 2);
    setText(joined);
}

void TEditAlign::applyCursor()
{
    QWidget* const surface = m_memo ? m_memo->viewport() : m_editor;
    if (testAttribute(Qt::WA_SetCursor))
        surface->setCursor(cursor());
    else
        surface->setCursor(Qt::IBeamCursor);
}

void TEditAlign::selectAllText()
{
    if (m_lineEdit)
        m_lineEdit->selectAll();
    else
        m_memo->selectAll();
}

bool TEditAlign::hasSelection() const
{
    if (m_lineEdit)
        return m_lineEdit->hasSelectedText();
    return m_memo->textCursor().hasSelection();
}

bool TEditAlign::event(QEvent* event)
{
    if (event->type() == QEvent::CursorChange)
        applyCursor();
    else if (event->type() == QEvent::ToolTipChange)
        m_editor->setToolTip(shownToolTip());
    return QWidget::event(event);
}

void TEditAlign::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_editor->setGeometry(rect());
    if (isMarkedUnreadable())
        applyMark();
}

void TEditAlign::editorKeyTyped(QChar& key)
{
    if (key == QChar(CarriageReturn)) {
        if (m_exitOnEnterKey) {
            key = QChar();
            // Queued, so the focus moves only after this key has been handled completely.
            QMetaObject::invokeMethod(this, &TEditAlign::moveOn, Qt::QueuedConnection);
        } else if (!m_multiLine) {
            key = QChar();
        }
    }
    Q_EMIT keyPress(key);
}

void TEditAlign::moveOn()
{
    if (m_editor->hasFocus())
        focusNextPrevChild(true);
}

void TEditAlign::editorEntered(Qt::FocusReason reason, bool hadSelection)
{
    if (m_recreating)
        return;
    // Focus from a click arrives just before the press itself, which tells which button it was.
    m_focusFromMouse = reason == Qt::MouseFocusReason;
    if (multiLineStyle())
        return;
    const bool fromKeyboard = !m_focusFromMouse && isControlChange(reason);
    // A read-only box that assistive technology enters (Qt's focus action gives no reason) is not selected: the
    // selection would go as the box is left, which a screen reader tells as "Text ist nicht mehr ausgewählt", and
    // kept unseen it would go, told so, at the next computation that writes the box.
    const bool byAssistiveTechnology = reason == Qt::OtherFocusReason && isReadOnly();
    if (m_autoSelect && fromKeyboard && !byAssistiveTechnology) {
        // A text selected whole already, as the field kept it when it was left, is not selected anew: assistive
        // technology would hear of a change that is none.
        if (m_lineEdit->selectedText() != m_lineEdit->text())
            m_lineEdit->selectAll();
    } else if (!m_autoSelect && !hadSelection) {
        m_lineEdit->deselect();
    }
}

void TEditAlign::editorLeft(Qt::FocusReason reason)
{
    if (m_recreating || !isControlChange(reason))
        return;
    const QWidget* const next = QApplication::focusWidget();
    if (next && next->window() == window() && !isAncestorOf(next))
        Q_EMIT exited();
}

void TEditAlign::editorPressed(Qt::MouseButton button)
{
    const bool focusCameWithIt = std::exchange(m_focusFromMouse, false);
    if (button != Qt::LeftButton)
        return;
    // Without a tab stop the box still takes the focus from a click.
    if (!m_editor->hasFocus() && !(m_editor->focusPolicy() & Qt::ClickFocus) && m_editor->isEnabled()) {
        m_editor->setFocus(Qt::MouseFocusReason);
        m_focusFromMouse = false;
        EnteredByMouse = true;
    }
    if (focusCameWithIt)
        EnteredByMouse = true;
    m_clickPending = true;
}

void TEditAlign::editorReleased(Qt::MouseButton button, bool inside)
{
    m_focusFromMouse = false;
    if (button != Qt::LeftButton)
        return;
    const bool click = m_clickPending && inside;
    m_clickPending = false;
    if (click)
        Q_EMIT clicked();
    selectAfterMouseEntry();
}

void TEditAlign::editorDoubleClicked(Qt::MouseButton button)
{
    m_focusFromMouse = false;
    if (button != Qt::LeftButton)
        return;
    m_clickPending = false;
    Q_EMIT doubleClicked();
}

void TEditAlign::selectAfterMouseEntry()
{
    if (EnteredByMouse && m_autoSelect && AutoSelectOnMouseEnter && !hasSelection()) {
        selectAllText();
        EnteredByMouse = false;
    }
}
