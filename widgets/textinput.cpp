// SPDX-License-Identifier: GPL-3.0-or-later
// TFormTextInput and InputTextQuery: the modal one-line text input dialog with its question-mark picture.
#include "textinput.h"

#include "canvas.h"
#include "fontsubstitution.h"
#include "valuelineedit.h"
#include "windowplacement.h"

#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <memory>

namespace {

constexpr int PictureSize = 57;

} // namespace

TFormTextInput::TFormTextInput(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormTextInput"));
    setWindowTitle(QStringLiteral("Eingabe"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setFont(StandInFont(QStringLiteral("MS Sans Serif"), 11));
    setFixedSize(395, 141);

    // Created in tab order: input field, OK, Cancel.
    EditEingabe = new ValueLineEdit(this);
    EditEingabe->setObjectName(QStringLiteral("EditEingabe"));
    EditEingabe->setGeometry(16, 72, 361, 21);

    LaFrage = new QLabel(QStringLiteral("LaFrage"), this);
    LaFrage->setObjectName(QStringLiteral("LaFrage"));
    LaFrage->setGeometry(80, 16, 297, 41);
    LaFrage->setTextFormat(Qt::PlainText);
    LaFrage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LaFrage->setWordWrap(true);

    ButOK = new QPushButton(QStringLiteral("&OK"), this);
    ButOK->setObjectName(QStringLiteral("ButOK"));
    ButOK->setGeometry(208, 104, 75, 25);
    ButOK->setDefault(true);

    Im = new QLabel(this);
    Im->setObjectName(QStringLiteral("Im"));
    Im->setGeometry(8, 8, PictureSize, PictureSize);

    ButCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    ButCancel->setObjectName(QStringLiteral("ButCancel"));
    ButCancel->setGeometry(128, 104, 75, 25);

    setTabOrder(EditEingabe, ButOK);
    setTabOrder(ButOK, ButCancel);

    connect(ButOK, &QPushButton::clicked, this, &TFormTextInput::ButOKClick);
    connect(ButCancel, &QPushButton::clicked, this, &TFormTextInput::ButCancelClick);
    FormCreate();
}

void TFormTextInput::FormCreate()
{
    Confirmed = false;
}

void TFormTextInput::ButOKClick()
{
    Confirmed = true;
    close();
}

void TFormTextInput::ButCancelClick()
{
    Confirmed = false;
    close();
}

void TFormTextInput::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFormTextInput::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CenterFrame(this, screen()->availableGeometry());
    // The input field opens focused with its proposal selected, so typing replaces it.
    EditEingabe->setFocus(Qt::TabFocusReason);
    EditEingabe->selectAll();
}

bool InputTextQuery(const QString& caption, const QString& prompt, QString& value)
{
    const auto dialog = std::make_unique<TFormTextInput>();
    dialog->setWindowTitle(caption);
    dialog->LaFrage->setText(prompt);
    // The prompt names the input field; a buddy would turn an ampersand in it into an access key.
    dialog->EditEingabe->setAccessibleName(prompt);
    // The proposal goes in as a paste would: the field holds one line.
    dialog->EditEingabe->setText(SingleLineText(value).text);
    // The picture is transparent on its white ground, so the dialog's face shows through.
    dialog->Im->setPixmap(QPixmap::fromImage(QuestionMarkBitmap(PictureSize, PictureSize)));
    // Placed before it is shown, so its window is made with the position and the window manager, however
    // busy, takes it as the program's; the show places it once more with the frame then known.
    CenterFrame(dialog.get(), dialog->screen()->availableGeometry());
    dialog->exec();
    value = dialog->EditEingabe->text();
    return dialog->Confirmed;
}
