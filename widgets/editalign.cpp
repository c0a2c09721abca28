// SPDX-License-Identifier: GPL-3.0-or-later
// TEditAlign: the value field of the windows, an edit box with alignment and Enter-moves-on behaviour.
#include "editalign.h"

#include "unreadablemark.h"
#include "valuelineedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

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
    return m_text;
}

void TEditAlign::setText(const QString& text)
{
    // The same text again changes nothing, not even for assistive technology, which would hear the whole
    // text removed and written anew.
    if (text == m_text)
        return;
    m_text = text;
    showTextInEditor();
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
    m_readOnly = readOnly;
    if (m_lineEdit)
        m_lineEdit->setReadOnly(readOnly);
    else
        m_memo->setReadOnly(readOnly);
}

bool TEditAlign::isReadOnly() const
{
    return m_readOnly;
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
    m_description = description;
    showDescription();
}

void TEditAlign::showDescription()
{
    const QString& shown = m_unreadableReason.isEmpty() ? m_description : m_unreadableReason;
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
    const bool wasMarked = isMarkedUnreadable();
    m_unreadableReason = why;
    showDescription();
    if (!wasMarked)
        applyMark();
}

void TEditAlign::clearUnreadableMark()
{
    if (!isMarkedUnreadable())
        return;
    m_unreadableReason.clear();
    showDescription();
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
    m_recreating = true;

    if (style & EditStyle::ES_MULTILINE) {
        m_memo = new QPlainTextEdit(this);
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
        m_memo->setReadOnly(m_readOnly);
        m_memo->viewport()->installEventFilter(this);
        connect(m_memo, &QPlainTextEdit::textChanged, this, &TEditAlign::takeTextFromEditor);
    } else {
        m_lineEdit = new ValueLineEdit(this);
        m_memo = nullptr;
        m_editor = m_lineEdit;
        m_lineEdit->setAlignment(horizontalAlignment(m_alignment) | Qt::AlignVCenter);
        m_lineEdit->setReadOnly(m_readOnly);
        // Whether the key enters the box or clicks it is known only when asked: a click handler may come later.
        m_lineEdit->setFocusKeySource([this] { return focusKey(); });
        m_lineEdit->setAccessKeySource([this] { return shortcut(); });
        connect(m_lineEdit, &QLineEdit::textChanged, this, &TEditAlign::takeTextFromEditor);
    }
    m_editor->installEventFilter(this);
    m_editor->setFocusPolicy(focusPolicy());
    m_editor->setGeometry(rect());
    // Screen readers describe the focused editor by its own name and hint, not by those of the box.
    m_editor->setAccessibleName(accessibleName());
    m_editor->setAccessibleDescription(accessibleDescription());
    m_editor->setToolTip(shownToolTip());
    showTextInEditor();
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
        previous->removeEventFilter(this);
        previous->hide();
        // The old editor may be the sender of the event that led here.
        previous->deleteLater();
    }
    m_recreating = false;
    updateGeometry();
}

void TEditAlign::showTextInEditor()
{
    m_writingText = true;
    if (m_lineEdit) {
        m_lineEdit->setText(m_text);
        // A text set by the program is shown from its first character, as the system's edit box does;
        // the caret at the end would scroll the leading digits of a long result out of sight.
        m_lineEdit->setCursorPosition(0);
    } else {
        QString shown = m_text;
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m_memo->setPlainText(shown);
    }
    m_writingText = false;
}

void TEditAlign::takeTextFromEditor()
{
    if (m_writingText)
        return;
    if (m_lineEdit) {
        m_text = m_lineEdit->text();
    } else {
        m_text = m_memo->toPlainText();
        m_text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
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

// Lets the editor handle an event now, so the box can act on the outcome.
void TEditAlign::passToEditor(QObject* watched, QEvent* event)
{
    QEvent* const outer = m_passThrough;
    m_passThrough = event;
    QCoreApplication::sendEvent(watched, event);
    m_passThrough = outer;
}

bool TEditAlign::eventFilter(QObject* watched, QEvent* event)
{
    if (event == m_passThrough)
        return false;
    const bool fromEditor = watched == m_editor;
    const bool fromSurface = fromEditor || (m_memo && watched == m_memo->viewport());
    if (!fromSurface)
        return QWidget::eventFilter(watched, event);

    switch (event->type()) {
    case QEvent::KeyPress:
        if (fromEditor)
            return handleKeyPress(watched, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (fromEditor)
            return handleFocusIn(watched, static_cast<QFocusEvent*>(event));
        break;
    case QEvent::FocusOut:
        if (fromEditor)
            handleFocusOut(static_cast<QFocusEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return handleMouse(watched, static_cast<QMouseEvent*>(event));
    default:
        break;
    }
    return false;
}

bool TEditAlign::handleKeyPress(QObject* watched, QKeyEvent* event)
{
    // Tab moves the focus before any character handling, also the Tab posted for Enter.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)
        return false;

    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QChar key(CarriageReturn);
        if (m_exitOnEnterKey) {
            key = QChar();
            // Posted, so the focus moves only after this key has been handled completely.
            QCoreApplication::postEvent(m_editor, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
        } else if (!m_multiLine) {
            key = QChar();
        }
        Q_EMIT keyPress(key);
        if (key.isNull()) {
            event->accept();
            return true;
        }
        if (key == QChar(CarriageReturn))
            return false;
        QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(key));
        passToEditor(watched, &replaced);
        return true;
    }

    const QString typed = event->text();
    if (typed.isEmpty())
        return false;
    QString kept;
    for (QChar character : typed) {
        Q_EMIT keyPress(character);
        if (!character.isNull())
            kept += character;
    }
    if (kept == typed)
        return false;
    if (!kept.isEmpty()) {
        QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), kept);
        passToEditor(watched, &replaced);
    }
    event->accept();
    return true;
}

bool TEditAlign::handleFocusIn(QObject* watched, QFocusEvent* event)
{
    if (m_recreating)
        return false;
    // Focus from a click arrives just before the press itself, which tells which button it was.
    m_focusFromMouse = event->reason() == Qt::MouseFocusReason;
    const bool hadSelection = hasSelection();
    passToEditor(watched, event);

    if (multiLineStyle())
        return true;
    const bool fromKeyboard = !m_focusFromMouse && isControlChange(event->reason());
    if (m_autoSelect && fromKeyboard)
        m_lineEdit->selectAll();
    else if (!m_autoSelect && !hadSelection)
        m_lineEdit->deselect();
    return true;
}

void TEditAlign::handleFocusOut(const QFocusEvent* event)
{
    if (m_recreating || !isControlChange(event->reason()))
        return;
    const QWidget* const next = QApplication::focusWidget();
    if (next && next->window() == window() && !isAncestorOf(next))
        Q_EMIT exited();
}

bool TEditAlign::handleMouse(QObject* watched, QMouseEvent* event)
{
    const bool focusFromMouse = m_focusFromMouse;
    m_focusFromMouse = false;
    if (event->button() != Qt::LeftButton)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Without a tab stop the box still takes the focus from a click.
        if (!m_editor->hasFocus() && !(m_editor->focusPolicy() & Qt::ClickFocus) && m_editor->isEnabled()) {
            m_editor->setFocus(Qt::MouseFocusReason);
            m_focusFromMouse = false;
            EnteredByMouse = true;
        }
        if (focusFromMouse)
            EnteredByMouse = true;
        m_clickPending = true;
        return false;
    case QEvent::MouseButtonDblClick:
        m_clickPending = false;
        passToEditor(watched, event);
        Q_EMIT doubleClicked();
        return true;
    case QEvent::MouseButtonRelease: {
        const QPoint at = static_cast<QWidget*>(watched)->mapTo(this, event->position().toPoint());
        const bool click = m_clickPending && rect().contains(at);
        m_clickPending = false;
        passToEditor(watched, event);
        if (click)
            Q_EMIT clicked();
        selectAfterMouseEntry();
        return true;
    }
    default:
        break;
    }
    return false;
}

void TEditAlign::selectAfterMouseEntry()
{
    if (EnteredByMouse && m_autoSelect && AutoSelectOnMouseEnter && !hasSelection()) {
        selectAllText();
        EnteredByMouse = false;
    }
}
