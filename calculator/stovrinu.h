// SPDX-License-Identifier: GPL-3.0-or-later
// TForm1: the calculator window, with the window state and debug log counter it shares with the computation.
#pragma once

#include "estimate.h"
#include "estimateinput.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;

class QVariant;
class Announcer;
class TEditAlign;

// Window state: one calculator window per program, so the state lives beside the class.
extern InputSourceKind InputSource;
extern double ManualMicrovolts;
extern double ManualDbMicrovolts;
extern LevelDisplay VictimFieldDisplay;
extern LevelDisplay SourceFieldDisplay;
extern LevelDisplay LimitDisplay;
extern std::int32_t LogLineCount;
extern QString ProgramTitle;
extern QString ProgramVersion;
extern QString AuthorLine;

// The client area as designed; with the log panel hidden only the upper group boxes fit.
constexpr int ClientWidth = 579;
constexpr int ClientHeightWithLog = 318;
constexpr int ClientHeightWithoutLog = 205;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    // Builds the controls, makes itself `Form1`, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    QGroupBox* GBInput;
    QGroupBox* GBOutput;
    QComboBox* CBoxSvalue;
    QLabel* Label1;
    TEditAlign* EditRXpeak;
    QLabel* Label2;
    TEditAlign* EditFreq;
    QLabel* Label3;
    TEditAlign* EditGdBi;
    QLabel* Label4;
    TEditAlign* EditLoss;
    QLabel* Label5;
    TEditAlign* EditDist;
    QLabel* Label6;
    TEditAlign* EditFSvictim;
    QLabel* Label7;
    TEditAlign* EditPathLoss;
    QLabel* Label8;
    TEditAlign* EditFSDist;
    QLabel* Label9;
    QLabel* Label10;
    TEditAlign* EditGW;
    TEditAlign* EditGWdiff;
    QLabel* Label11;
    QGroupBox* GBLog;
    QPlainTextEdit* MLog;
    QMenuBar* MM;
    QMenu* Info1;
    QAction* Kurzhilfe1;
    QMenu* Grenzwerte1;
    QAction* Grafik1;
    QAction* Goodies1;
    QAction* Idee1;
    QAction* N1;
    QAction* DebugLogToggle1;
    QLabel* Label12;
    TEditAlign* EditRXpeaklin;

public Q_SLOTS:
    void FormCreate();
    void calc();
    void CBoxSvalueChange();
    void CBoxSvalueMarkCurrent(int index);
    void EditRXpeakClick();
    void Kurzhilfe1Click();
    void EditLossDblClick();
    void EditGdBiDblClick();
    void Goodies1Click();
    void EditFSDistDblClick();
    void EditFSvictimDblClick();
    void EditGWDblClick();
    void Idee1Click();
    void Grafik1Click();
    void DebugLogToggle1Click();
    void EditRXpeaklinClick();

private:
    void AddLogLine(const QVariant& text);
    // The shared steps of the two manual level entries: ask, log, convert, check. Empty unless a number was
    // typed that `source` can use.
    std::optional<double> QueryManualLevel(const QString& handlerName, const QString& prompt, const QString& preset,
                                           InputSourceKind source);
    // The receiver-level field whose click types a level of `source`.
    TEditAlign* ReceiverFieldOf(InputSourceKind source) const;
    // Marks the typed input that stopped a computation, and clears the mark of every other one.
    void MarkWhereStopped(const EstimateInput& input, EstimateStop stop);
    void ShowInformation(const QString& text);
    void SetClientHeight(int height);
    void ShowLastLogLine();
    // Numbers and appends several log lines at once: the memo lays out one append far faster than five.
    void AddLogLines(const QStringList& texts);
    // Has a screen reader speak a new verdict, with its amount, after the computation the user started.
    void AnnounceVerdict(const QString& verdict);
    // Has a screen reader speak `message` once the event at hand is through and the window has the focus; a
    // later message before then takes its place, so one action is heard once.
    void Announce(const QString& message);
    void SpeakAnnouncement();
    // What became of a typed receiver level that was taken: the verdict it gives, said even when it stays.
    void AnnounceLevelTaken();

    Announcer* m_announcer;
    // The verdict of the last computation, with its amount.
    QString m_verdict;
    // The message waiting to be spoken; empty when none waits.
    QString m_announcement;
};

// The calculator window, set as soon as it exists.
extern TForm1* Form1;
