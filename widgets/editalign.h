// SPDX-License-Identifier: GPL-3.0-or-later
// TEditAlign: the value field of the windows, an edit box with alignment and Enter-moves-on behaviour.
#pragma once

#include <QKeySequence>
#include <QWidget>

class MultiLineEdit;
class QResizeEvent;
class QShortcut;
class ValueLineEdit;

enum TAlignment : unsigned char { taLeftJustify, taRightJustify, taCenter };

// Creation-style flags of an edit box; the box's style is computed from its properties by WindowStyle().
namespace EditStyle {
constexpr int ES_LEFT = 0x0000;
constexpr int ES_CENTER = 0x0001;
constexpr int ES_RIGHT = 0x0002;
constexpr int ES_MULTILINE = 0x0004;
constexpr int ES_AUTOVSCROLL = 0x0040;
constexpr int ES_AUTOHSCROLL = 0x0080;
}

class TEditAlign : public QWidget {
    Q_OBJECT
    Q_PROPERTY(TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSelectOnMouseEnter MEMBER AutoSelectOnMouseEnter)
    Q_PROPERTY(bool ExitOnEnterKey READ exitOnEnterKey WRITE setExitOnEnterKey)
    Q_PROPERTY(bool MultiLine READ multiLine WRITE setMultiLine)
    Q_PROPERTY(bool OldOS READ oldOS WRITE setOldOS)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)

public:
    // Given its alignment at creation, the box builds its editor once with it, as a window created with its
    // style needs no re-creation; set later, the alignment re-creates the editor.
    explicit TEditAlign(QWidget* parent = nullptr, TAlignment alignment = taLeftJustify);
    ~TEditAlign() override;

    TAlignment alignment() const;
    void setAlignment(TAlignment value);
    bool exitOnEnterKey() const;
    void setExitOnEnterKey(bool value);
    bool multiLine() const;
    void setMultiLine(bool value);
    bool oldOS() const;
    void setOldOS(bool value);
    bool wordWrap() const;
    void setWordWrap(bool value);
    bool autoSelect() const;
    void setAutoSelect(bool value);

    // Plain field: writing it has no side effect.
    bool AutoSelectOnMouseEnter = false;

    QString text() const;
    void setText(const QString& text);
    QColor color() const;            // background colour
    void setColor(const QColor& color);
    void setReadOnly(bool readOnly);
    bool isReadOnly() const;
    QString selectedText() const;

    // The creation style the current properties give (EditStyle flags).
    int WindowStyle() const;
    // How often the editor has been re-created since construction.
    int recreateCount() const;
    // The hosted editor: a ValueLineEdit for a single-line style, a MultiLineEdit (a QPlainTextEdit) for
    // ES_MULTILINE.
    QWidget* editor() const;
    // Assistive technology meets the hosted editor, which holds the focus, so the name goes to it too,
    // and to every editor that replaces it. QWidget's setter is not virtual: name the box through this one.
    void setAccessibleName(const QString& name);
    // The same for the description. While the box is marked unreadable, the reason stands in its place.
    void setAccessibleDescription(const QString& description);
    // Marks the box as the field whose text could not be used: a frame and a sign drawn in it, seen with and
    // without the focus, and `why` as its accessible description, until the mark is cleared. The box keeps
    // its geometry; its text gives way to the sign.
    void markUnreadable(const QString& why);
    void clearUnreadableMark();
    bool isMarkedUnreadable() const;
    // Whether anything acts on a click of the box; only then does assistive technology offer to press it.
    bool isClickHandled() const;
    // The key that reaches the box from anywhere in its window. On a box whose click does something the key
    // does the same, and the focus stays where it is; any other box takes the focus, as from Tab. Assistive
    // technology announces the key with that action of the box. An empty sequence takes the key away.
    void setShortcut(const QKeySequence& key);
    QKeySequence shortcut() const;
    // Whether anything acts on a double click of the box.
    bool isDoubleClickHandled() const;
    // The key that does what a double click on the box does, from anywhere in its window, the focus left where
    // it is; assistive technology announces it with the box's double-click action. An empty sequence takes the
    // key away.
    void setDoubleClickShortcut(const QKeySequence& key);
    QKeySequence doubleClickShortcut() const;

public Q_SLOTS:
    // What a left click on the box does: the box takes the focus as from the mouse, then reports the click.
    void click();
    // What a double click does, without the mouse: the box reports it, and the focus stays where it is.
    void doubleClick();

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void exited();                   // the focus moved to another control of the same window
    void keyPress(QChar& key);       // per typed character; the box may have zeroed it already

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

public:
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void createEditor();
    // Listens to what the editor reports, alike for either kind of editor.
    template <class Editor>
    void connectEditor(Editor* editor);
    void RemoveLineBreaks();
    void showTextInEditor(const QString& text);
    void applyCursor();
    // Shows the mark, or its absence, on the current editor.
    void applyMark();
    void showDescription(const QString& shown);
    // The tooltip the editor shows: the box's, after the reason of the mark while there is one.
    QString shownToolTip() const;
    void selectAllText();
    bool hasSelection() const;
    bool multiLineStyle() const;
    // What the editor reports: a typed character, the focus coming and going, the left button.
    void editorKeyTyped(QChar& key);
    void editorEntered(Qt::FocusReason reason, bool hadSelection);
    void editorLeft(Qt::FocusReason reason);
    void editorPressed(Qt::MouseButton button);
    void editorReleased(Qt::MouseButton button, bool inside);
    void editorDoubleClicked(Qt::MouseButton button);
    // Enter's move to the next control, as Tab's.
    void moveOn();
    // The select-all at the end of a click that entered the box.
    void selectAfterMouseEntry();
    void shortcutPressed();
    // The key that enters the box, which its line editor tells: the box's key, unless the key does its click.
    QKeySequence focusKey() const;

    // The box's designed properties, which every editor it makes is made with. Text and read-only state are
    // the editor's, carried over to the next one.
    TAlignment m_alignment = taLeftJustify;
    bool m_exitOnEnterKey = false;
    bool m_multiLine = false;
    bool m_wordWrap = false;
    bool m_oldOS = false;
    bool m_autoSelect = true;
    // The focus came with a click whose release has not selected the text yet.
    bool EnteredByMouse = false;
    // A left press inside the box that may still end in a click.
    bool m_clickPending = false;
    // The focus has just come with a mouse press that the box has not seen yet.
    bool m_focusFromMouse = false;
    // The editor is being replaced; its focus changes are not the user's.
    bool m_recreating = false;
    // Why the box is marked unreadable (empty: it is not), and meanwhile the description that the reason
    // stands in for, until the mark goes; unmarked, the box's description is its own.
    QString m_unreadableReason;
    QString m_descriptionBehindMark;
    int m_recreateCount = 0;
    QWidget* m_editor = nullptr;
    ValueLineEdit* m_lineEdit = nullptr;
    MultiLineEdit* m_memo = nullptr;
    QShortcut* m_shortcut = nullptr;
    QShortcut* m_doubleClickShortcut = nullptr;
};
