// TEditAlign: the value field of the windows, an edit box with alignment and Enter-moves-on behaviour.
#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;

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
    explicit TEditAlign(QWidget* parent = nullptr);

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

    // The creation style the current properties give (EditStyle flags).
    int WindowStyle() const;
    // How often the editor has been re-created since construction.
    int recreateCount() const;
    // The hosted editor: a QLineEdit for a single-line style, a QPlainTextEdit for ES_MULTILINE.
    QWidget* editor() const;

Q_SIGNALS:
    void clicked();
    void doubleClicked();
    void exited();                   // the focus moved to another control of the same window
    void keyPress(QChar& key);       // per typed character; the box may have zeroed it already

private:
    // implementation is the widgets developer's
};
