/*
 * Dialog that maintains the holiday list. A three-column grid lists the holidays from sR_Holiday,
 * and a date picker with a name box edits one of them. Buttons, or F2, F3, F4 and Escape, run
 * save, new, delete and close. The list loads once, on the first show or activation. Clicking a
 * row copies its date and name into the editor. Save sends them to sS_Holiday, delete sends the
 * active row's date to sD_Holiday, and each reloads the grid on success. Button, key and row-click
 * actions do nothing while BusyFlag is nonzero, and each database action first checks the user's
 * rights on kHolidayScreen.
 */
#include "dlgHoliday.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "Rights.h"
#include "SpreadGrid.h"
#include "OfficeProcedures.h"

#include <QDateEdit>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Byte limit on the holiday name, applied together with the 40-character limit, so a name must
// satisfy both.
constexpr int kHolidayNameBytes = 40;

} // namespace

dlgHoliday::dlgHoliday(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlgHoliday"));
    setWindowTitle(QStringLiteral("공휴일 설정"));
    // The busy cursor set here covers the widget construction and is cleared at the end of the
    // constructor.
    SetBusyCursor(-1, this);
    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("■ 공휴일 설정"), this));
    fpSpread = new SpreadGrid(this);
    InitSpreadStyle(fpSpread);
    fpSpread->SetMaxCols(3);
    const char *headers[] = {"일시", "요일", "공휴일"};
    const double widths[] = {12.5, 8, 30};
    // Header and width arrays are indexed from 0 while grid columns are numbered from 1 (Col::Date
    // is 1), hence c - 1.
    for (int c = 1; c <= 3; ++c) {
        fpSpread->SetColHeader(c, QString::fromUtf8(headers[c - 1]));
        fpSpread->SetColWidth(c, widths[c - 1]);
    }
    SetSpreadColAlign(fpSpread, Col::Date, 2);
    SetSpreadColAlign(fpSpread, Col::Weekday, 2);
    fpSpread->SetColBackColor(Col::Date, QColor(0xFF, 0xFF, 0xD6));
    fpSpread->SetColBackColor(Col::Name, QColor(0xE4, 0xEA, 0xF4));
    root->addWidget(fpSpread, 1);
    // The grid reports the column first and the row second; only the row is used.
    connect(fpSpread, &SpreadGrid::cellClicked, this, [this](int, int row) { fpSpread_Click(row); });

    auto *fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("일시"), this));
    DTPicker = new QDateEdit(QDate::currentDate(), this);
    DTPicker->setCalendarPopup(true);
    DTPicker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    fields->addWidget(DTPicker);
    fields->addWidget(new QLabel(QStringLiteral("내용"), this));
    txtUpdate = new QLineEdit(this);
    txtUpdate->setMaxLength(40);
    InstallByteLimit(txtUpdate, kHolidayNameBytes);
    fields->addWidget(txtUpdate, 1);
    root->addLayout(fields);
    // Enter in the name box is swallowed (set to 0) and saves, the same as F2.
    OnKeyPress(txtUpdate, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter) {
            keyAscii = 0;
            BtnFunc_Click(Func::Save);
        }
    });

    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    const char *captions[] = {"저장(F2)", "닫기(E)", "신규(F3)", "삭제(F4)"};
    // Buttons are created in the order New, Save, Delete, Close for the bar's layout. Each keeps
    // its Func index i in BtnFunc and in its click handler, so the position in the bar does not
    // change what a button does.
    for (int i : {2, 0, 3, 1}) {
        BtnFunc[size_t(i)] = new QPushButton(QString::fromUtf8(captions[i]), this);
        BtnFunc[size_t(i)]->setAutoDefault(false);
        bar->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    }
    root->addLayout(bar);
    resize(460, 420);
    // Zero means the list has not been loaded yet; event() loads it on the first Show or
    // WindowActivate.
    m_activateCount = 0;
    SetBusyCursor(0, this);
}

bool dlgHoliday::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
        // Post-increment means only the first of these events loads. The count also rises when the
        // connection fails, so loading is tried once per dialog.
        if (m_activateCount++ == 0) {
            SetBusyCursor(-1, this);
            if (DbOpenWithRetry()) {
                Sp_ShowHoliday();
                DbClose();
            }
            SetBusyCursor(0, this);
        }
    }
    return QDialog::event(e);
}

void dlgHoliday::keyPressEvent(QKeyEvent *e)
{
    // While busy, keys are dropped entirely, including the default QDialog handling.
    if (BusyFlag != 0)
        return;
    switch (e->key()) {
    case Qt::Key_F2: BtnFunc_Click(Func::Save); return;
    case Qt::Key_F3: BtnFunc_Click(Func::New); return;
    case Qt::Key_F4: BtnFunc_Click(Func::Delete); return;
    case Qt::Key_Escape: BtnFunc_Click(Func::Close); return;
    default: QDialog::keyPressEvent(e);
    }
}

// Every holiday, newest first; the grid keeps the rows it was given.
void dlgHoliday::Sp_ShowHoliday()
{
    // Without read rights the grid is left as it was.
    if (!CanRead(kHolidayScreen))
        return;
    // The BusyFlag value from before the call is handed back at the end instead of 0, so an outer
    // busy state survives this nested load.
    const int busy = BusyFlag;
    SetBusyCursor(-1, this);
    if (DbOpenProc(QStringLiteral("sR_Holiday"), {QVariant()})) {
        // The rows are copied before the grid is touched, so a later use of the shared recordset
        // cannot change them.
        const Recordset r = DbRecordset;
        // The grid is cleared only after a successful query, so a failed reload keeps the previous
        // rows.
        fpSpread->ClearRows();
        for (const QVariantList &row : r.Rows())
            fpSpread->AddRow({row.value(0).toString(), row.value(1).toString(), row.value(2).toString()});
        for (int i = 1; i <= fpSpread->MaxRows(); ++i)
            fpSpread->SetRowHeight(i, 17);
    }
    SetBusyCursor(busy, this);
}

void dlgHoliday::fpSpread_Click(int row)
{
    // Ignores clicks while busy, rows below 1 and an empty grid.
    if (BusyFlag != 0 || row < 1 || fpSpread->MaxRows() < 1)
        return;
    fpSpread->SetActiveRow(row);
    const QString day = fpSpread->Text(Col::Date, row).trimmed();
    if (day.isEmpty())
        return;
    // Grid dates must be in yyyy-MM-dd form to parse here.
    DTPicker->setDate(QDate::fromString(day, Qt::ISODate));
    txtUpdate->setText(fpSpread->Text(Col::Name, row).trimmed());
}

void dlgHoliday::BtnFunc_Click(int index)
{
    if (BusyFlag != 0)
        return;
    switch (index) {
    case Func::Save: save(); break;
    case Func::Close: close(); break;
    case Func::New:
        // New resets the editor to today with an empty name and puts the cursor in the name box.
        DTPicker->setDate(QDate::currentDate());
        txtUpdate->clear();
        txtUpdate->setFocus();
        break;
    case Func::Delete: remove(); break;
    default: break;
    }
}

// Inserts the day, or renames it when it is listed already.
void dlgHoliday::save()
{
    // A user without update rights, or a blank name, gets no message; nothing happens.
    if (!CanUpdate(kHolidayScreen))
        return;
    const QString name = txtUpdate->text().trimmed();
    if (name.isEmpty())
        return;
    if (!DbOpenWithRetry())
        return;
    PositionalArgs<HolidayArg::Index> holiday;
    // The day is sent in ISO form, the same text the grid shows and fpSpread_Click parses back.
    holiday[HolidayArg::Day] = DTPicker->date().toString(Qt::ISODate);
    holiday[HolidayArg::Name] = name;
    // The list is reloaded only on success; the connection is closed either way.
    if (DbOpenProc(QStringLiteral("sS_Holiday"), holiday.list()))
        Sp_ShowHoliday();
    DbClose();
}

void dlgHoliday::remove()
{
    if (!CanDelete(kHolidayScreen))
        return;
    if (!DbOpenWithRetry())
        return;
    // The active row is the one fpSpread_Click last selected.
    const int row = fpSpread->ActiveRow();
    const QString day = row >= 1 ? fpSpread->Text(Col::Date, row).trimmed() : QString();
    // With no row or a blank date, nothing is deleted and the list is simply reloaded. A failed
    // delete skips the reload.
    if (day.isEmpty() || DbOpenProc(QStringLiteral("sD_Holiday"), {day}))
        Sp_ShowHoliday();
    DbClose();
}
