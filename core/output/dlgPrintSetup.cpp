/*
 * Builds and runs the print setup dialog, and provides the helpers that read its saved values.
 * Margins and options are stored as text in the Margin section of PrintS.ini. StoredMarginCm and
 * StoredOptionValue read them back with checks and defaults, while the dialog loads them in
 * Form_Load, checks them in BtnPrint_Click and writes them in one WriteIniValues call. The three
 * tab pages share one grid cell, and TabStrip1_Click shows one of them. Print range and
 * orientation are not stored; after a save the dialog hides, and an open print preview is told
 * through SetPreviewPrintSetup.
 */
#include "dlgPrintSetup.h"

#include "AppState.h"
#include "Db.h"
#include "Format.h"
#include "Ini.h"
#include "Input.h"
#include "MsgBox.h"
#include "Paths.h"
#include "WindowRegistry.h"
#include "frmSpreadPrint.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The run-time failure number of a file that cannot be written.

// A sheet of paper with its text lines; landscape when wider than high.
QPixmap pagePicture(int width, int height, bool marginLines)
{
    // The 4 extra pixels leave room for the grey shadow. It is drawn 3 pixels down and right, and
    // the white sheet painted over it leaves only its edge showing.
    QPixmap pm(width + 4, height + 4);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.fillRect(QRect(3, 3, width, height), QColor(96, 96, 96));
    p.fillRect(QRect(0, 0, width, height), Qt::white);
    p.setPen(QColor(64, 64, 64));
    p.drawRect(QRect(0, 0, width - 1, height - 1));
    // A seventh of the shorter side, at least 4: 4 for a 30 x 42 picture, 8 for 56 x 78.
    const int inset = std::max(4, std::min(width, height) / 7);
    if (marginLines) {
        p.setPen(QPen(QColor(30, 90, 180), 1, Qt::DashLine));
        p.drawRect(QRect(inset, inset, width - 2 * inset - 1, height - 2 * inset - 1));
    }
    p.setPen(QColor(150, 150, 150));
    // Grey text lines every 5 pixels, inside the inset.
    for (int y = inset + 3; y < height - inset - 2; y += 5)
        p.drawLine(inset + 3, y, width - inset - 4, y);
    return pm;
}

QLabel *pictureLabel(const QPixmap &pm)
{
    auto *label = new QLabel;
    label->setPixmap(pm);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A key-release text that is a number (blanks around it allowed).
bool isNumericText(const QString &text)
{
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

} // namespace

QString PrintSetupPath()
{
    return ProgramPath(kPrintSetupFile);
}

QString OptionKey(int option)
{
    return QStringLiteral("SETUP%1").arg(option);
}

bool IsMarginText(const QString &text)
{
    // Digits with an optional point and decimals, or a point with decimals: "2", "2.", "1.5" and
    // ".5" match. A sign, an exponent or a comma does not, so negative margins are refused.
    static const QRegularExpression number(QStringLiteral("^(\\d+\\.?\\d*|\\.\\d+)$"));
    return number.match(text.trimmed()).hasMatch();
}

bool MarginsLeaveRoom(double left, double right, double top, double bottom)
{
    // A sum equal to kMaxMarginPairCm still passes: 7.5 + 7.5 is accepted, 7.5 + 7.6 is not.
    return left + right <= kMaxMarginPairCm && top + bottom <= kMaxMarginPairCm;
}

double StoredMarginCm(int index)
{
    std::array<double, 4> cm{};
    for (size_t i = 0; i < cm.size(); ++i) {
        const QString text = ReadIniValue(kPrintSetupSection, kMarginKeys.at(i), PrintSetupPath());
        // Each value that is not margin text falls back to its own default.
        cm[i] = (IsMarginText(text) ? text : kMarginDefaults.at(i)).trimmed().toDouble();
    }
    // A file edited by hand must not print pages with no room left.
    if (!MarginsLeaveRoom(cm[PrintMargin::Left], cm[PrintMargin::Right], cm[PrintMargin::Top], cm[PrintMargin::Bottom]))
        return kMarginDefaults.at(size_t(index)).toDouble();
    return cm.at(size_t(index));
}

int StoredOptionValue(int option)
{
    bool ok = false;
    const int value = ReadIniValue(kPrintSetupSection, OptionKey(option), PrintSetupPath()).toInt(&ok);
    // Only 0, 1 and 2 are check-box values. Anything else, including a missing key whose empty
    // text fails toInt, gives -1.
    return ok && value >= 0 && value <= 2 ? value : -1;
}

bool StoredOptionOn(int option)
{
    // -1 counts as on, matching the ticked boxes the dialog starts with.
    return StoredOptionValue(option) != 0;
}

dlgPrintSetup::dlgPrintSetup(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("dlgPrintSetup"));
    // close() destroys the dialog, while hide() in BtnPrint_Click and BtnExit_Click keeps it and
    // the values in its controls.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("인쇄 설정"));
    buildLayout();
    connectControls();
    // Form_Load fills the widgets that buildLayout made, so it must come after buildLayout.
    Form_Load();
}

void dlgPrintSetup::buildLayout()
{
    TabStrip1 = new QTabBar;
    TabStrip1->addTab(QStringLiteral("  페이지  "));
    TabStrip1->addTab(QStringLiteral("    여백    "));
    TabStrip1->addTab(QStringLiteral("    옵션    "));
    TabStrip1->setExpanding(false);

    // Page: print range and orientation.
    PicTab1 = new QWidget;
    auto *rangeFrame = new QGroupBox(QStringLiteral("인쇄 범위"));
    const std::array<QString, 4> rangeCaptions{QStringLiteral("문서 전체"), QStringLiteral("현재 부터 "),
                                               QStringLiteral("현재 구역"), QStringLiteral("일부분")};
    auto *rangeGroup = new QButtonGroup(this);
    auto *rangeLayout = new QGridLayout(rangeFrame);
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = new QRadioButton(rangeCaptions[size_t(i)]);
        rangeGroup->addButton(Option1[size_t(i)], i);
        // Two rows: Option1[0] and [1] go in column 0, [2] and [3] in column 1 (row i % 2, column
        // i / 2).
        rangeLayout->addWidget(Option1[size_t(i)], i % 2, i / 2);
    }
    for (int i = 0; i < 2; ++i) {
        TxtRange[size_t(i)] = new QLineEdit(QStringLiteral("1"));
        TxtRange[size_t(i)]->setFixedWidth(56);
        TxtRange[size_t(i)]->setEnabled(false);
        // The filter puts 1 back in a page box on each key release that leaves it without a
        // number; see eventFilter.
        TxtRange[size_t(i)]->installEventFilter(this);
    }
    auto *pagesRow = new QHBoxLayout;
    pagesRow->addWidget(TxtRange[PageBox::From]);
    pagesRow->addWidget(new QLabel(QStringLiteral("쪽 부터")));
    pagesRow->addSpacing(12);
    pagesRow->addWidget(TxtRange[PageBox::To]);
    pagesRow->addWidget(new QLabel(QStringLiteral("쪽 까지")));
    pagesRow->addStretch(1);
    rangeLayout->addLayout(pagesRow, 2, 0, 1, 2);
    Option1[Range::All]->setChecked(true);

    auto *orientFrame = new QGroupBox(QStringLiteral("용지 방향"));
    auto *orientLayout = new QHBoxLayout(orientFrame);
    porientation[Orientation::Portrait] = new QRadioButton(QStringLiteral("세로 방향"));
    porientation[Orientation::Landscape] = new QRadioButton(QStringLiteral("가로 방향"));
    porientation[Orientation::Portrait]->setChecked(true);
    orientLayout->addWidget(pictureLabel(pagePicture(30, 42, false)));
    orientLayout->addWidget(porientation[Orientation::Portrait]);
    orientLayout->addStretch(1);
    orientLayout->addWidget(pictureLabel(pagePicture(42, 30, false)));
    orientLayout->addWidget(porientation[Orientation::Landscape]);
    orientLayout->addStretch(1);

    auto *page1 = new QVBoxLayout(PicTab1);
    page1->addWidget(rangeFrame);
    page1->addWidget(orientFrame);
    page1->addStretch(1);

    // Margins around a page picture.
    PicTab2 = new QWidget;
    auto *marginFrame = new QGroupBox(QStringLiteral(" 용지 여백 "));
    auto *marginLayout = new QGridLayout(marginFrame);
    for (int i = 0; i < 4; ++i) {
        Text1[size_t(i)] = new QLineEdit;
        Text1[size_t(i)]->setMaxLength(4);
        Text1[size_t(i)]->setFixedWidth(52);
        Text1[size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    // Each box: its caption above, the box and "cm" below.
    auto marginBox = [](const QString &caption, QLineEdit *edit) {
        auto *box = new QGridLayout;
        box->setSpacing(2);
        box->addWidget(new QLabel(caption), 0, 0, 1, 2);
        box->addWidget(edit, 1, 0);
        box->addWidget(new QLabel(QStringLiteral("cm")), 1, 1);
        return box;
    };
    marginLayout->addLayout(marginBox(QStringLiteral("위쪽 :"), Text1[PrintMargin::Top]), 0, 1, Qt::AlignCenter);
    marginLayout->addLayout(marginBox(QStringLiteral("왼쪽 :"), Text1[PrintMargin::Left]), 1, 0, Qt::AlignCenter);
    marginLayout->addWidget(pictureLabel(pagePicture(56, 78, true)), 1, 1);
    marginLayout->addLayout(marginBox(QStringLiteral("오른쪽 :"), Text1[PrintMargin::Right]), 1, 2, Qt::AlignCenter);
    marginLayout->addLayout(marginBox(QStringLiteral("아래쪽 :"), Text1[PrintMargin::Bottom]), 2, 1, Qt::AlignCenter);
    auto *page2 = new QVBoxLayout(PicTab2);
    page2->addWidget(marginFrame);
    page2->addStretch(1);

    // Options.
    PicTab3 = new QWidget;
    auto *optionFrame = new QGroupBox(QStringLiteral("인쇄 옵션"));
    auto *optionLayout = new QGridLayout(optionFrame);
    const std::array<QString, 6> optionCaptions{QStringLiteral("행 제목"), QStringLiteral("열 제목"),
                                                QStringLiteral("테두리"),  QStringLiteral("내용만"),
                                                QStringLiteral("색깔"),    QStringLiteral("그림자")};
    for (size_t i = 0; i < kOptionChecks.size(); ++i) {
        auto *check = new QCheckBox(optionCaptions[i]);
        check->setChecked(true);
        // Captions follow kOptionChecks order, but each box is stored at its PrintCheck index, so
        // Check1[2] is never filled. The boxes are laid out two per row.
        Check1[size_t(kOptionChecks[i])] = check;
        optionLayout->addWidget(check, int(i / 2), int(i % 2));
    }
    auto *page3 = new QVBoxLayout(PicTab3);
    page3->addWidget(optionFrame);
    page3->addStretch(1);

    // The three pages lie on top of each other; the tab strip shows one.
    auto *pages = new QGridLayout;
    for (QWidget *page : {PicTab1, PicTab2, PicTab3})
        pages->addWidget(page, 0, 0);
    // The first tab is current at the start, so only PicTab1 starts visible.
    PicTab2->hide();
    PicTab3->hide();

    BtnPrint = new QPushButton(QStringLiteral("설정(&S)"));
    BtnExit = new QPushButton(QStringLiteral("취소(&C)"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(BtnPrint);
    buttons->addWidget(BtnExit);

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(TabStrip1);
    outer->addLayout(pages, 1);
    outer->addLayout(buttons);
    // 5685 x 5265 twips, or what the fonts need.
    setFixedSize(sizeHint().expandedTo(QSize(380, 352)));
}

void dlgPrintSetup::connectControls()
{
    connect(TabStrip1, &QTabBar::currentChanged, this, &dlgPrintSetup::TabStrip1_Click);
    for (int i = 0; i < 4; ++i)
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(BtnPrint, &QPushButton::clicked, this, &dlgPrintSetup::BtnPrint_Click);
    connect(BtnExit, &QPushButton::clicked, this, &dlgPrintSetup::BtnExit_Click);

    for (int i = 0; i < 4; ++i) {
        // Enter in a margin box moves to the next box in PrintMargin order (Left, Right, Top,
        // Bottom) and selects its text. From Bottom, Enter goes to the save button and is
        // swallowed by setting key to 0.
        OnKeyPress(Text1[size_t(i)], [this, i](int &key) {
            FilterNumericKey(key);
            if (key != KeyAscii::Enter)
                return;
            if (i < PrintMargin::Bottom) {
                MoveFocusOnEnter(key, Text1[size_t(i + 1)]);
                SelectAllText(Text1[size_t(i + 1)]);
            } else {
                BtnPrint->setFocus();
                key = 0;
            }
        });
    }
    // Only the From box moves on with Enter; To has no handler here.
    OnKeyPress(TxtRange[PageBox::From], [this](int &key) {
        if (key != KeyAscii::Enter)
            return;
        MoveFocusOnEnter(key, TxtRange[PageBox::To]);
        SelectAllText(TxtRange[PageBox::To]);
    });
}

void dlgPrintSetup::Form_Load()
{
    SetBusyCursor(-1, this);
    const QString file = PrintSetupPath();
    for (size_t i = 0; i < Text1.size(); ++i)
        Text1[i]->setText(ReadIniValue(kPrintSetupSection, kMarginKeys[i], file));
    // A missing or unusable option keeps the design state (ticked).
    for (size_t i = 0; i < kOptionChecks.size(); ++i) {
        // Option i + 1 (SETUP1 to SETUP6) fills the box at kOptionChecks[i]. A stored 2 makes the
        // box tristate before it is shown partly checked; -1 leaves the ticked design state.
        const int value = StoredOptionValue(int(i) + 1);
        QCheckBox *check = Check1[size_t(kOptionChecks[i])];
        if (value == 2)
            check->setTristate(true);
        if (value >= 0)
            check->setCheckState(value == 0 ? Qt::Unchecked : value == 1 ? Qt::Checked : Qt::PartiallyChecked);
    }
    for (size_t i = 0; i < Text1.size(); ++i)
        if (Text1[i]->text().trimmed().isEmpty())
            Text1[i]->setText(kMarginDefaults[i]);
    SetBusyCursor(0, this);
}

void dlgPrintSetup::TabStrip1_Click(int tab)
{
    if (BusyFlag)
        return;
    PicTab1->setVisible(tab == Tab::Page);
    PicTab2->setVisible(tab == Tab::Margins);
    PicTab3->setVisible(tab == Tab::Options);
}

void dlgPrintSetup::Option1_Click(int index)
{
    // Only the page choice enables the two page boxes and focuses the first one.
    const bool pages = index == Range::Pages;
    TxtRange[PageBox::From]->setEnabled(pages);
    TxtRange[PageBox::To]->setEnabled(pages);
    if (pages)
        TxtRange[PageBox::From]->setFocus();
}

void dlgPrintSetup::BtnPrint_Click()
{
    if (BusyFlag)
        return;
    // Every box is checked before any value is used; the first blank or non-numeric box stops the
    // save with its message.
    for (QLineEdit *box : Text1) {
        const QString text = box->text();
        if (text.trimmed().isEmpty() || !IsMarginText(text)) {
            MsgBox(text.trimmed().isEmpty() ? kMarginBlankText : kMarginInvalidText, MsgIcon::Critical,
                   MsgButtons::OK, kMarginBoxTitle);
            return;
        }
    }
    // Parsed the same way StoredMarginCm parses the stored text.
    const auto cm = [this](int i) { return Text1[size_t(i)]->text().trimmed().toDouble(); };
    if (!MarginsLeaveRoom(cm(PrintMargin::Left), cm(PrintMargin::Right), cm(PrintMargin::Top),
                          cm(PrintMargin::Bottom))) {
        MsgBox(kMarginTooWideText, MsgIcon::Critical, MsgButtons::OK, kMarginBoxTitle);
        return;
    }
    const QString file = PrintSetupPath();
    // One write: a failure leaves either the old settings or the new ones, never a mix.
    QList<QPair<QString, QString>> entries;
    for (size_t i = 0; i < Text1.size(); ++i)
        entries.append({kMarginKeys[i], Text1[i]->text()});
    for (size_t i = 0; i < kOptionChecks.size(); ++i) {
        const Qt::CheckState state = Check1[size_t(kOptionChecks[i])]->checkState();
        // Unchecked gives 0, checked 1 and partly checked 2, the values StoredOptionValue accepts.
        const int value = state == Qt::Unchecked ? 0 : state == Qt::Checked ? 1 : 2;
        entries.append({OptionKey(int(i) + 1), QString::number(value)});
    }
    const bool written = WriteIniValues(kPrintSetupSection, entries, file);
    // When a preview is open the dialog is only hidden and stays alive. Without one it is closed,
    // and WA_DeleteOnClose then deletes it.
    hide();
    // The choices still apply to this preview when the file could not be written.
    if (auto *preview = qobject_cast<frmSpreadPrint *>(WindowRegistry::instance().find(kSpreadPrintName)))
        preview->SetPreviewPrintSetup();
    else
        close();
    // The file error is reported last, after the preview has taken the choices.
    if (!written)
        DbShowError(DbError{DbErr::FileAccess, QStringLiteral("%1 : %2").arg(kPrintSetupFile, file), QStringLiteral("BtnPrint_Click")});
}

void dlgPrintSetup::BtnExit_Click()
{
    if (BusyFlag)
        return;
    hide();
}

void dlgPrintSetup::keyPressEvent(QKeyEvent *event)
{
    // F12 saves and Escape closes, which deletes the dialog; both are ignored while busy. Either
    // key is used up here and never reaches QDialog.
    if (event->key() == Qt::Key_F12 || event->key() == Qt::Key_Escape) {
        if (!BusyFlag) {
            if (event->key() == Qt::Key_F12)
                BtnPrint_Click();
            else
                close();
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

bool dlgPrintSetup::eventFilter(QObject *watched, QEvent *event)
{
    // Runs on key release, after the edit has applied the key. Any text that is not a number,
    // empty text included, becomes 1.
    if (event->type() == QEvent::KeyRelease) {
        for (QLineEdit *box : TxtRange)
            if (watched == box && !isNumericText(box->text()))
                box->setText(QStringLiteral("1"));
    }
    return QDialog::eventFilter(watched, event);
}
