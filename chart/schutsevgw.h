// TFormSchuTSEV: the window with the SchuTSEV limit table and the limit chart.
#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QShowEvent;

class TFormSchuTSEV : public QWidget {
    Q_OBJECT

public:
    // `owner` is the window the chart is centred over when shown (the calculator window).
    explicit TFormSchuTSEV(QWidget* owner = nullptr);
    ~TFormSchuTSEV() override;

    QPlainTextEdit* Memo1;
    QGroupBox* GBGrafik;
    QLabel* Img;

public Q_SLOTS:
    void FormShow();
    void calcGrafik();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CenterOverOwner();

    QPointer<QWidget> m_owner;
};

// The one chart window of the program, created hidden at start-up right after the calculator window.
extern TFormSchuTSEV* FormSchuTSEV;
