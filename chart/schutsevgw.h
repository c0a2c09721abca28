// SPDX-License-Identifier: GPL-3.0-or-later
// TFormSchuTSEV: the window with the SchuTSEV limit table and the limit chart.
#pragma once

#include <QPointer>
#include <QWidget>

class QAccessibleInterface;
class QGroupBox;
class QLabel;
class QScrollArea;
class QTextEdit;
class QShowEvent;

class TFormSchuTSEV : public QWidget {
    Q_OBJECT

public:
    // `owner` is the window the chart is centred over when shown (the calculator window).
    explicit TFormSchuTSEV(QWidget* owner = nullptr);
    ~TFormSchuTSEV() override;

    // The factory that makes the chart window a window of its own for assistive technology, named by its
    // caption: Qt describes a plain top-level widget as a client area.
    static QAccessibleInterface* CreateAccessible(const QString& className, QObject* object);

    // A rich text editor showing plain text (a LimitTable): it tells assistive technology where each line is, so
    // a screen reader's review moves through the table line by line.
    QTextEdit* Memo1;
    QGroupBox* GBGrafik;
    QLabel* Img;

public Q_SLOTS:
    void FormShow();
    void calcGrafik();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CenterOverOwner();
    void FitScreen();

    QPointer<QWidget> m_owner;
    // Holds the table and the chart at their designed places once the window had to fit a smaller screen.
    QScrollArea* m_scroll = nullptr;
};

// The one chart window of the program, created hidden at start-up right after the calculator window.
extern TFormSchuTSEV* FormSchuTSEV;
