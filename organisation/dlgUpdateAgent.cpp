/*
 * Runs the channel editor dialog. Its boxes are built from a field table that gives each box its
 * page, typing byte limit, whether only a picker or loader fills it, the columns it loads, and the
 * save parameter it feeds. Loading runs sGet_Agent into the boxes and the level combo. Saving
 * checks rights, the required boxes and each typed box's byte width against AgentSaveParams, then
 * runs sI_Agent or sU_Agent with each parameter taken from its box. Coded boxes keep their id in a
 * "Tag" property set by the pickers. Handlers return early while BusyFlag is nonzero.
 */
#include "dlgUpdateAgent.h"

#include "Calendar.h"
#include "CalendarPanel.h"
#include "AppState.h"
#include "Cp949.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "OrganisationRules.h"
#include "OrganisationWindows.h"
#include "PickerDialog.h"
#include "Rights.h"
#include "SaveParams.h"
#include "SmsHandoff.h"
#include "SpreadGrid.h"
#include "WindowRegistry.h"
#include "dlgSerchAdmin.h"
#include "dlgSerchAgent.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
const QString kUpdateAgentCaption = QStringLiteral("영업채널 등록");
// Shown in the number box of a new channel until a record is loaded.
const QString kUpdateAgentNewId = QStringLiteral("자동생성");
const QString kCodePicker = QStringLiteral("dlgBasicCode");
const QString kStaffPicker = QStringLiteral("dlgSerchAdmin");
// A pFrm value that save turns into the channel picker's window name.
const QString kPickerSelector = QStringLiteral("Serch");
// Property name under which coded boxes, and the first lower-tab button, keep their value.
const char *const kTag = "Tag";
using Box = dlgUpdateAgent::Box;
using Pick = dlgUpdateAgent::Pick;

// Main fields sit in the upper grid. The other places are the three tab pages, in the order of
// their buttons.
enum Place { Main, Boss, Parents, Payment };

// The table is indexed by Box value, for example kUpdateAgentFields[Box::Number]. Each entry's
// index must therefore equal its position.
struct AgentField {
    int index;
    const char *title;
    Place place;
    int limit;         // bytes while typing; 0 none
    bool locked;       // filled by a picker, the calendar or the loader
    const char *column; // what the loader puts into the text
    // A non-empty tag column marks the box as coded. On load it gives the box's tag, and on save
    // the tag is what is sent.
    const char *tagColumn;
    const char *param; // what the save sends; "" none
};
// Every field of the dialog in index order.
const AgentField kUpdateAgentFields[] = {
    {Box::Number, "채널번호", Main, 0, true, "AgentID", "", ""},
    {Box::Name, "채널명칭", Main, 50, false, "AgentNm", "", "@AgentNm"},
    {Box::RegNo, "사업자번호", Main, 12, false, "AgOwnRegNo", "", "@AgOwnRegNo"},
    {Box::Kind, "구    분", Main, 0, true, "AgTypeNm", "AgType", "@AgType"},
    {Box::Area, "지    역", Main, 0, true, "AgAreaNm", "AgArea", "@AgArea"},
    {Box::StartDate, "영업개시일", Main, 0, true, "AgStartDt", "", "@AgStartDt"},
    {Box::Phone, "전화번호", Main, 15, false, "TelNo1", "", "@TelNo1"},
    {Box::Mobile, "휴대번호", Main, 15, false, "TelNo2", "", "@TelNo2"},
    {Box::Fax, "팩스번호", Main, 15, false, "FaxNo", "", "@FaxNo"},
    {Box::Zip, "우편번호", Main, 7, false, "Zipcode", "", "@ZipCode"},
    {Box::Address, "주    소", Main, 80, false, "Address1", "", "@Address1"},
    {Box::Detail, "상세주소", Main, 80, false, "Address2", "", "@Address2"},
    {Box::Email, "이 메 일", Main, 80, false, "Email", "", "@email"},
    {Box::SalesGroup, "영업그룹", Parents, 0, true, "HeadNm", "HeadID", "@HeadID"},
    {Box::BranchOffice, "관리지사", Parents, 0, true, "PreAgentNm1", "PreAgentID1", "@PreAgentID1"},
    {Box::Branch, "관리지점", Parents, 0, true, "PreAgentNm2", "PreAgentID2", "@PreAgentID2"},
    {Box::Manager, "관리직원", Parents, 0, true, "HeadAdminNm", "HeadAdminID", "@HeadAdminID"},
    {Box::Owner, "대표자명", Boss, 50, false, "RePreNm", "", "@RePreNm"},
    {Box::OwnerBirth, "생년월일", Boss, 14, false, "HJuminNo", "", "@HJuminNo"},
    {Box::OwnerPhone, "전화번호", Boss, 80, false, "HTelNo1", "", "@HTelNo1"},
    {Box::OwnerMobile, "휴대번호", Boss, 80, false, "HTelNo2", "", "@HTelNo2"},
    {Box::OwnerZip, "우편번호", Boss, 7, false, "HZipCode", "", "@HZipCode"},
    {Box::OwnerAddress, "자택주소", Boss, 80, false, "HAddress1", "", "@HAddress1"},
    {Box::OwnerDetail, "상세주소", Boss, 80, false, "HAddress2", "", "@HAddress2"},
    {Box::OwnerEmail, "이 메 일", Boss, 80, false, "Hemail", "", "@Hemail"},
    {Box::Bank, "결제은행", Payment, 0, true, "BankNm", "BankCd", "@BankCd"},
    {Box::Depositor, "예금주명", Payment, 30, false, "Depositer", "", "@Depositer"},
    {Box::Account, "계좌번호", Payment, 20, false, "AccountNo", "", "@AccountNo"},
    {Box::DepositorBirth, "생년월일", Payment, 12, false, "DepJuminNo", "", "@DepJuminNo"},
    {Box::PayDay, "결 제 일", Payment, 0, true, "PayDayNm", "PayDay", "@PayDay"},
    {Box::PayMemo, "메모사항", Payment, 80, false, "PayRemark", "", "@PayRemark"},
    {Box::Remark, "비고사항", Main, 255, false, "Remark", "", "@Remark"},
};

// Keys typed into these boxes are filtered to digits.
bool digitsOnly(int index)
{
    for (int i : {Box::RegNo, Box::StartDate, Box::Phone, Box::Mobile, Box::Fax, Box::Zip, Box::OwnerBirth,
                  Box::OwnerPhone, Box::OwnerMobile, Box::OwnerZip, Box::Account, Box::DepositorBirth})
        if (i == index)
            return true;
    return false;
}

// Spaces are removed from the title for messages, so "구    분" becomes "구분".
QString fieldName(const AgentField &f)
{
    return QString::fromUtf8(f.title).remove(QLatin1Char(' '));
}

// Code pickers: button, code type, field, field focused afterwards.
struct CodePick {
    int button;
    const char *type;
    int field;
    int next;
};
// Each button opens the basic-code picker with its code type, fills field, and then focuses next.
constexpr CodePick kCodePicks[] = {{Pick::Kind, "04", Box::Kind, Box::Area},
                                   {Pick::Area, "05", Box::Area, Box::StartDate},
                                   {Pick::Bank, "62", Box::Bank, Box::Depositor},
                                   {Pick::PayDay, "63", Box::PayDay, Box::PayMemo}};
} // namespace

dlgUpdateAgent::dlgUpdateAgent(QWidget *parent)
    : AgentEditDialog(parent)
{
    setWindowTitle(kUpdateAgentCaption);
    buildLayout();
    connectControls();
    // BusyFlag is held at -1 while the combos and tabs are set up, so handlers that test it do
    // nothing, and the earlier value is restored afterwards.
    const int busy = BusyFlag;
    BusyFlag = -1;
    // Item data is 1/0 for status and 1-3 for level, matching AgentLevel. Level() reads the data,
    // not the item index.
    CbStatus->addItem(QStringLiteral("운영중"), 1);
    CbStatus->addItem(QStringLiteral("중지"), 0);
    CbStatus->setCurrentIndex(0);
    CbLevel->addItem(QStringLiteral("지사"), 1);
    CbLevel->addItem(QStringLiteral("지점"), 2);
    CbLevel->addItem(QStringLiteral("대리점"), 3);
    CbLevel->setCurrentIndex(0);
    BtnTabControl_Click(Page::Owner);
    // The lower tab's index is stored as text on the first lower button. It must be set before
    // SetSubSpreadTitle, which lays out the grid by SubTab().
    BtnTabControl1.front()->setProperty(kTag, QString::number(LowerTab::Channels));
    SetTabButtons(
        {BtnTabControl1[LowerTab::Channels], BtnTabControl1[LowerTab::Staff], BtnTabControl1[LowerTab::Contracts]},
        LowerTab::Channels);
    SetSubSpreadTitle();
    BusyFlag = busy;
    resize(960, 700);
}

void dlgUpdateAgent::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    root->addWidget(legend, 0, Qt::AlignRight);

    // The combos and every button are created before the rows are laid out, because fieldRow
    // places existing buttons beside their boxes.
    CbStatus = new QComboBox(this);
    CbLevel = new QComboBox(this);
    for (size_t i = 0; i < BtnSelect.size(); ++i) {
        BtnSelect[i] = MakeSearchButton(this);
        BtnCancel[i] = MakeLookupButton(QStringLiteral("X"), this);
        BtnCancel[i]->setToolTip(QStringLiteral("지우기"));
    }
    for (size_t i = 0; i < BtnSerchJuSo.size(); ++i)
        BtnSerchJuSo[i] = MakeLookupButton(QStringLiteral("주소찾기"), this);
    BtnDt = MakeSearchButton(this);
    BtnDtCan = MakeLookupButton(QStringLiteral("X"), this);
    for (size_t i = 0; i < BtnSMS.size(); ++i) {
        BtnSMS[i] = MakeLookupButton(QStringLiteral("SMS"), this);
        // One SMS to the channel's or its representative's mobile number.
        const int mobile = i == Sms::Channel ? Box::Mobile : Box::OwnerMobile;
        const int name = i == Sms::Channel ? Box::Name : Box::Owner;
        connect(BtnSMS[i], &QPushButton::clicked, this, [this, mobile, name] {
            // Sends only when not busy, when the screen's extra-service right allows it, and when
            // the mobile box is not blank.
            if (!BusyFlag && CanUseEtcService(kAgentScreen) && !txtUpdate[size_t(mobile)]->text().trimmed().isEmpty())
                SendSmsToOne(txtUpdate[Box::Number]->text(), txtUpdate[size_t(name)]->text(),
                             txtUpdate[size_t(mobile)]->text());
        });
    }
    for (size_t i = 0; i < ChkStrSame.size(); ++i)
        ChkStrSame[i] = new QCheckBox(QStringLiteral(" 기본정보와 동일"), this);

    // The row of a field: its label, its box and what stands beside it.
    const auto fieldRow = [this](QGridLayout *grid, int row, const AgentField &f) {
        QString title = QString::fromUtf8(f.title);
        // The marked fields, Name and SalesGroup, are the two that save requires.
        if (f.index == Box::Name || f.index == Box::SalesGroup)
            title = QStringLiteral("※ ") + title;
        grid->addWidget(MakeTitleLabel(title, this), row, 0);
        auto *cell = new QHBoxLayout;
        cell->setSpacing(2);
        QFrame *panel = nullptr;
        // makeBox returns the line edit and sets panel. Both are stored at the field's index.
        txtUpdate[size_t(f.index)] = makeBox(panel, f.locked);
        PLtxtBack[size_t(f.index)] = panel;
        cell->addWidget(panel, 1);
        // SalesGroup carries the Parent pick button, whose pick fills all three parent boxes at
        // once.
        const std::pair<int, int> buttons[] = {{Box::Kind, Pick::Kind},     {Box::Area, Pick::Area},
                                               {Box::Manager, Pick::Manager}, {Box::Bank, Pick::Bank},
                                               {Box::PayDay, Pick::PayDay},   {Box::SalesGroup, Pick::Parent}};
        for (const auto &[field, button] : buttons)
            if (field == f.index) {
                cell->addWidget(BtnSelect[size_t(button)]);
                cell->addWidget(BtnCancel[size_t(button)]);
            }
        if (f.index == Box::StartDate) {
            cell->addWidget(BtnDt);
            cell->addWidget(BtnDtCan);
        }
        if (f.index == Box::Zip)
            cell->addWidget(BtnSerchJuSo[AddressSearch::Channel]);
        if (f.index == Box::OwnerZip) {
            cell->addWidget(BtnSerchJuSo[AddressSearch::Owner]);
            cell->addWidget(ChkStrSame[Same::OwnerAddress]);
        }
        if (f.index == Box::Mobile)
            cell->addWidget(BtnSMS[Sms::Channel]);
        if (f.index == Box::OwnerMobile)
            cell->addWidget(BtnSMS[Sms::Owner]);
        if (f.index == Box::OwnerBirth)
            cell->addWidget(ChkStrSame[Same::OwnerBirth]);
        if (f.index == Box::Depositor)
            cell->addWidget(ChkStrSame[Same::Depositor]);
        if (f.index == Box::DepositorBirth)
            cell->addWidget(ChkStrSame[Same::DepositorBirth]);
        grid->addLayout(cell, row, 1);
    };

    auto *upper = new QHBoxLayout;
    auto *main = new QGridLayout;
    main->setVerticalSpacing(3);
    int row = 0;
    fieldRow(main, row++, kUpdateAgentFields[Box::Number]);
    main->addWidget(MakeTitleLabel(QStringLiteral("상    태"), this), row, 0);
    main->addWidget(CbStatus, row++, 1);
    main->addWidget(MakeTitleLabel(QStringLiteral("채널레벨"), this), row, 0);
    main->addWidget(CbLevel, row++, 1);
    // Relies on Name through Email being consecutive Box values placed on the Main page.
    for (int i = Box::Name; i <= Box::Email; ++i)
        fieldRow(main, row++, kUpdateAgentFields[i]);
    main->setColumnStretch(1, 1);
    upper->addLayout(main, 1);

    auto *pages = new QVBoxLayout;
    auto *pageButtons = new QHBoxLayout;
    const char *pageCaptions[] = {"대표자", "소속채널", "결제정보"};
    const Place pagePlaces[] = {Boss, Parents, Payment};
    for (size_t p = 0; p < TabPage.size(); ++p) {
        BtnTabControl[p] = MakeLookupButton(QString::fromUtf8(pageCaptions[p]), this);
        BtnTabControl[p]->setCheckable(true);
        pageButtons->addWidget(BtnTabControl[p]);
        TabPage[p] = new QWidget(this);
        auto *grid = new QGridLayout(TabPage[p]);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setVerticalSpacing(3);
        int r = 0;
        // Each page takes the fields whose place matches, in table order. That order is also what
        // Enter follows through the default case of enterIn.
        for (const AgentField &f : kUpdateAgentFields)
            if (f.place == pagePlaces[p])
                fieldRow(grid, r++, f);
        grid->setRowStretch(r, 1);
        grid->setColumnStretch(1, 1);
        pages->addWidget(TabPage[p], 1);
    }
    pageButtons->addStretch();
    pages->insertLayout(0, pageButtons);
    upper->addLayout(pages, 1);
    root->addLayout(upper);

    auto *remark = new QHBoxLayout;
    remark->addWidget(MakeTitleLabel(QStringLiteral(" 비고사항"), this));
    txtRemark = new QPlainTextEdit(this);
    txtRemark->setTabChangesFocus(true);
    txtRemark->setFixedHeight(54);
    remark->addWidget(txtRemark, 1);
    root->addLayout(remark);

    // Fills the lower-tab buttons, the stamp labels and the function buttons from the footer.
    fpSpread = addFoot(root, {QStringLiteral("관리채널"), QStringLiteral("소속직원"), QStringLiteral("계약내역")},
                       BtnTabControl1.data(), LblRegDt.data(), BtnFunc.data());

    // The calendar floats over the fields until a date is picked.
    PlMonthView = new CalendarPanel(QStringLiteral("취소"), this);
    MonthView = PlMonthView->MonthView;
    btnMonthView = PlMonthView->btnMonthView;

    // The number box shows the placeholder until Sp_GetAgent replaces it.
    txtUpdate[Box::Number]->setText(kUpdateAgentNewId);
    txtUpdate[Box::Number]->setAlignment(Qt::AlignCenter);
    txtUpdate[Box::StartDate]->setAlignment(Qt::AlignCenter);
}

void dlgUpdateAgent::connectControls()
{
    // Only Save and Close are wired among the function buttons.
    for (int i : {Func::Save, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    // Page tabs are blocked here while busy. The lower tabs check BusyFlag inside their handler.
    for (int i = 0; i < 3; ++i) {
        connect(BtnTabControl[size_t(i)], &QPushButton::clicked, this, [this, i] {
            if (!BusyFlag)
                BtnTabControl_Click(i);
        });
        connect(BtnTabControl1[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl1_Click(i); });
    }
    for (int i = 0; i < 6; ++i) {
        connect(BtnSelect[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnSelect_Click(i); });
        connect(BtnCancel[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnCancel_Click(i); });
    }
    connect(BtnSerchJuSo[AddressSearch::Channel], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch(txtUpdate[Box::Zip], txtUpdate[Box::Address], txtUpdate[Box::Detail],
                              txtUpdate[Box::Email]);
    });
    connect(BtnSerchJuSo[AddressSearch::Owner], &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch(txtUpdate[Box::OwnerZip], txtUpdate[Box::OwnerAddress], txtUpdate[Box::OwnerDetail],
                              txtUpdate[Box::OwnerEmail]);
    });
    connect(BtnDt, &QPushButton::clicked, this, &dlgUpdateAgent::BtnDt_Click);
    // Hides the calendar and clears both the date text and its tag.
    connect(BtnDtCan, &QPushButton::clicked, this, [this] {
        if (BusyFlag)
            return;
        PlMonthView->hide();
        setCoded(Box::StartDate, QString(), QString());
        txtUpdate[Box::StartDate]->setFocus();
    });
    connect(PlMonthView, &CalendarPanel::picked, this, &dlgUpdateAgent::MonthView_DateClick);
    for (int i = 0; i < 4; ++i)
        connect(ChkStrSame[size_t(i)], &QCheckBox::clicked, this, [this, i] { ChkStrSame_Click(i); });
    // activated fires only on a user choice, not on setCurrentIndex from code.
    connect(CbLevel, &QComboBox::activated, this, &dlgUpdateAgent::CbLevel_Click);
    // Enter moves focus from status to level to the channel name.
    OnKeyPress(CbStatus, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            MoveFocusOnEnter(keyAscii, CbLevel);
    });
    OnKeyPress(CbLevel, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            MoveFocusOnEnter(keyAscii, txtUpdate[Box::Name]);
    });
    for (int i = 0; i < int(txtUpdate.size()); ++i)
        connectBox(i);
    // 255 bytes matches the width of @Remark.
    InstallByteLimit(txtRemark, 255);
    InstallFocusColour(txtRemark, nullptr);
    // Enter in the remark box adds a line break instead of moving focus.
    OnKeyPress(txtRemark, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            AppendNewLineOnEnter(keyAscii, txtRemark);
    });
    installDialogKeys();
}

void dlgUpdateAgent::connectBox(int index)
{
    QLineEdit *box = txtUpdate[size_t(index)];
    const AgentField &f = kUpdateAgentFields[index];
    // Digits are counted after removing dashes and spaces. For example, "220-81-10001" has 10
    // digits, so it gets mask "3" and a 12-byte limit. At 11 or more digits the box switches to
    // mask "2" and 14 bytes.
    if (index == Box::RegNo || index == Box::DepositorBirth) {
        // Ten digits are a business number, more a resident number.
        connect(box, &QLineEdit::textEdited, this, [box] {
            if (BusyFlag)
                return;
            const bool resident = DashlessText(box->text()).remove(QLatin1Char(' ')).size() >= 11;
            ApplyInputMask(box, resident ? QStringLiteral("2") : QStringLiteral("3"));
            LimitInputBytes(box, resident ? 14 : 12);
        });
    } else if (index >= Box::Phone && index <= Box::Fax) {
        connect(box, &QLineEdit::textEdited, this, [box] {
            if (BusyFlag)
                return;
            FormatPhoneNoText(box);
            LimitInputBytes(box, 15);
        });
    } else if (f.limit > 0 && !f.locked) {
        InstallByteLimit(box, f.limit);
    }
    OnKeyPress(box, [this, index](int &keyAscii) {
        if (keyAscii != KeyAscii::Enter) {
            if (digitsOnly(index))
                FilterNumericKey(keyAscii);
            return;
        }
        // Enter is swallowed so the box does not act on it, and focus moves by field instead.
        keyAscii = 0;
        enterIn(index);
    });
}

// Picker-filled fields open their picker on Enter. Email jumps to the remark box, OwnerEmail
// switches to the affiliation page, and PayMemo focuses Save. SalesGroup stays put. Every other
// field moves to index + 1, so it depends on the Box order.
void dlgUpdateAgent::enterIn(int index)
{
    const auto next = [](QWidget *w) {
        w->setFocus();
        SelectAllText(w);
    };
    switch (index) {
    case Box::Number: CbStatus->setFocus(); break;
    case Box::Kind: BtnSelect_Click(Pick::Kind); break;
    case Box::Area: BtnSelect_Click(Pick::Area); break;
    case Box::StartDate: BtnDt_Click(); break;
    case Box::Zip:
        if (!BusyFlag)
            ShowAddressSearch(txtUpdate[Box::Zip], txtUpdate[Box::Address], txtUpdate[Box::Detail],
                              txtUpdate[Box::Email]);
        break;
    case Box::Email: next(txtRemark); break;
    case Box::SalesGroup: break;
    case Box::Manager: BtnSelect_Click(Pick::Manager); break;
    case Box::OwnerZip:
        if (!BusyFlag)
            ShowAddressSearch(txtUpdate[Box::OwnerZip], txtUpdate[Box::OwnerAddress], txtUpdate[Box::OwnerDetail],
                              txtUpdate[Box::OwnerEmail]);
        break;
    case Box::OwnerEmail:
        BtnTabControl_Click(Page::Affiliation);
        txtUpdate[Box::SalesGroup]->setFocus();
        break;
    case Box::Bank: BtnSelect_Click(Pick::Bank); break;
    case Box::PayDay: BtnSelect_Click(Pick::PayDay); break;
    case Box::PayMemo: BtnFunc[Func::Save]->setFocus(); break;
    default: next(txtUpdate[size_t(index + 1)]); break;
    }
}

int dlgUpdateAgent::Level() const
{
    // No selected item gives 0, which PlaceChannel and ApplyLevelChange treat as no level.
    return CbLevel->currentIndex() < 0 ? 0 : CbLevel->currentData().toInt();
}

int dlgUpdateAgent::SubTab() const
{
    // Text that is not a number gives 0, which Sp_ShowAgentSubList ignores.
    return BtnTabControl1.front()->property(kTag).toString().trimmed().toInt();
}

void dlgUpdateAgent::setCoded(int index, const QString &text, const QString &tag)
{
    txtUpdate[size_t(index)]->setText(text);
    txtUpdate[size_t(index)]->setProperty(kTag, tag);
}

ParentBoxes dlgUpdateAgent::parentBoxes() const
{
    // Reads the text and tag of a box as they stand. setParentBoxes writes both back after the
    // rules have changed them.
    const auto box = [this](int i) {
        return CodedBox{txtUpdate[size_t(i)]->text(), txtUpdate[size_t(i)]->property(kTag).toString()};
    };
    return {box(Box::SalesGroup), box(Box::BranchOffice), box(Box::Branch)};
}

void dlgUpdateAgent::setParentBoxes(const ParentBoxes &b)
{
    setCoded(Box::SalesGroup, b.head.text, b.head.tag);
    setCoded(Box::BranchOffice, b.office.text, b.office.tag);
    setCoded(Box::Branch, b.branch.text, b.branch.tag);
}

bool dlgUpdateAgent::Sp_GetAgent(const QString &nAgentCd)
{
    return LoadRecord(
        QStringLiteral("sGet_Agent"), nAgentCd,
        [this](const Recordset &r) {
            // Every loaded text is trimmed. Coded boxes take their tag column, other boxes get an
            // empty tag, and the remark goes to the remark editor.
            const auto text = [&r](const char *field) { return r.Text(QString::fromLatin1(field)).trimmed(); };
            for (const AgentField &f : kUpdateAgentFields) {
                if (f.index == Box::Remark)
                    txtRemark->setPlainText(text(f.column));
                else
                    setCoded(f.index, text(f.column), *f.tagColumn ? text(f.tagColumn) : QString());
            }
            // A Null level loads as 1 and an out-of-range level selects the first item. For
            // example, level 3 selects index 2.
            const int level = r.IsNull(QStringLiteral("AgLevel")) ? 1 : r.Value(QStringLiteral("AgLevel")).toInt();
            CbLevel->setCurrentIndex(level >= 1 && level <= 3 ? level - 1 : 0);
        },
        CbStatus, LblRegDt[Stamp::Registered], LblRegDt[Stamp::Changed], [this] { Sp_ShowAgentSubList(); });
}

void dlgUpdateAgent::BtnTabControl_Click(int index)
{
    // Shows only the chosen page. An index outside the three pages is ignored.
    if (index < Page::Owner || index > Page::Payment)
        return;
    SetTabButtons({BtnTabControl[Page::Owner], BtnTabControl[Page::Affiliation], BtnTabControl[Page::Payment]}, index);
    for (int p = 0; p < 3; ++p)
        TabPage[size_t(p)]->setVisible(p == index);
}

void dlgUpdateAgent::BtnTabControl1_Click(int index)
{
    if (BusyFlag || index < LowerTab::Channels || index > LowerTab::Contracts)
        return;
    SetTabButtons(
        {BtnTabControl1[LowerTab::Channels], BtnTabControl1[LowerTab::Staff], BtnTabControl1[LowerTab::Contracts]},
        index);
    // The index is stored before the title and the reload, because both read it back through
    // SubTab().
    BtnTabControl1.front()->setProperty(kTag, QString::number(index));
    SetSubSpreadTitle();
    if (!DbOpen())
        DbOpen();
    Sp_ShowAgentSubList();
    DbClose();
}

void dlgUpdateAgent::SetSubSpreadTitle()
{
    fpSpread->SetRedraw(false);
    InitSpreadStyle(fpSpread);
    // The staff layout collects its column backgrounds into m_columnBacks. The channel and
    // contract layouts leave it empty and get eleven columns, of which only the first six are
    // headed and shown.
    m_columnBacks.clear();
    if (SubTab() == LowerTab::Staff) {
        fpSpread->SetMaxCols(7);
        fpSpread->SetRowHeight(0, 14);
        fpSpread->SetRowHeight(-1, 14);
        SetSubColumns(fpSpread,
                      {{"번호", 10, true, 0},
                       {"소속", 12, true, 0xFAF3F1},
                       {"직원성명", 15, false, 0xD6FFFF},
                       {"생년월일", 13, false, 0},
                       {"로그인ID", 10, false, 0},
                       {"근무여부", 9, true, 0xE0E0E0},
                       {"권한상태", 9, true, 0}},
                      m_columnBacks);
        SetHiddenColumns(fpSpread, {2});
    } else {
        // The channel lists lay themselves out from the result.
        const char *headings[] = {"채널코드", "채널명칭", "사업자번호", "대표자명", "채널레벨", "운영상태"};
        fpSpread->SetMaxCols(11);
        for (int c = 1; c <= 6; ++c)
            fpSpread->SetColHeader(c, QString::fromUtf8(headings[c - 1]));
        SetHiddenColumns(fpSpread, {7, 8, 9, 10, 11});
    }
    // The rows are emptied until Sp_ShowAgentSubList refills the grid.
    fpSpread->SetMaxRows(0);
    fpSpread->SetRedraw(true);
}

void dlgUpdateAgent::Sp_ShowAgentSubList()
{
    const int tab = SubTab();
    if (tab < LowerTab::Channels || tab > LowerTab::Contracts)
        return;
    // The channels under this one, without itself.
    const QString id = txtUpdate[Box::Number]->text().trimmed();
    // The staff tab passes no id to leave out, while the other tabs pass this channel's own id.
    ShowSubList(fpSpread, id, tab == LowerTab::Staff, tab == LowerTab::Staff ? QString() : id, m_columnBacks);
}

void dlgUpdateAgent::CbLevel_Click()
{
    if (BusyFlag)
        return;
    // The parent pick buttons are shown only while a level is chosen. For example, switching to
    // the office level clears the office and branch names while the group stays.
    const bool chosen = CbLevel->currentIndex() >= 0;
    BtnSelect[Pick::Parent]->setVisible(chosen);
    BtnCancel[Pick::Parent]->setVisible(chosen);
    ParentBoxes boxes = parentBoxes();
    ApplyLevelChange(boxes, Level());
    setParentBoxes(boxes);
}

void dlgUpdateAgent::BtnSelect_Click(int index)
{
    if (BusyFlag)
        return;
    // A code button matches at most one entry. The manager and parent buttons open their own
    // pickers, and other indexes do nothing.
    for (const CodePick &p : kCodePicks)
        if (p.button == index)
            ShowBasicCodeSelect(QString::fromLatin1(p.type), p.field, txtUpdate[size_t(p.next)]);
    if (index == Pick::Manager)
        ShowAdminSearch();
    else if (index == Pick::Parent)
        ShowAgentSearch();
}

void dlgUpdateAgent::BtnCancel_Click(int index)
{
    if (BusyFlag)
        return;
    // fields is indexed by Pick value, so the Pick values must run from 0 in the order Kind, Area,
    // Manager, Bank, PayDay, Parent.
    const int fields[] = {Box::Kind, Box::Area, Box::Manager, Box::Bank, Box::PayDay, Box::SalesGroup};
    if (index < Pick::Kind || index > Pick::Parent)
        return;
    // Clearing the group also clears both managing channels, since they must belong to that group.
    if (index == Pick::Parent) {
        setCoded(Box::BranchOffice, QString(), QString());
        setCoded(Box::Branch, QString(), QString());
    }
    setCoded(fields[index], QString(), QString());
    txtUpdate[size_t(fields[index])]->setFocus();
}

void dlgUpdateAgent::ChkStrSame_Click(int index)
{
    if (BusyFlag || index < Same::OwnerBirth || index > Same::DepositorBirth)
        return;
    // The rows are indexed by Same value in the order OwnerBirth, OwnerAddress, Depositor,
    // DepositorBirth. Checking a box copies the text once, and later edits are not followed.
    // Unchecking empties the target boxes.
    const std::vector<std::pair<int, int>> copies[] = {
        {{Box::RegNo, Box::OwnerBirth}},
        {{Box::Zip, Box::OwnerZip}, {Box::Address, Box::OwnerAddress}, {Box::Detail, Box::OwnerDetail}},
        {{Box::Name, Box::Depositor}},
        {{Box::RegNo, Box::DepositorBirth}}};
    const bool on = ChkStrSame[size_t(index)]->isChecked();
    for (const auto &[from, to] : copies[index])
        txtUpdate[size_t(to)]->setText(on ? txtUpdate[size_t(from)]->text() : QString());
}

void dlgUpdateAgent::BtnDt_Click()
{
    if (BusyFlag)
        return;
    // Tag 0 marks the start date. MonthView_DateClick acts only on that tag and writes the date as
    // yyyy-MM-dd.
    if (PlMonthView->Prepare(0, DateFromText(txtUpdate[Box::StartDate]->text().trimmed())))
        PlMonthView->ShowBeside(txtUpdate[Box::StartDate]);
}

void dlgUpdateAgent::MonthView_DateClick(const QDate &date)
{
    if (PlMonthView->Tag() == 0) {
        txtUpdate[Box::StartDate]->setText(date.toString(QStringLiteral("yyyy-MM-dd")));
        txtUpdate[Box::StartDate]->setFocus();
    }
}

void dlgUpdateAgent::ShowBasicCodeSelect(const QString &aType, int index, QWidget *next)
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    // The QPointer lets the code notice if the picker was deleted during its modal run. The picker
    // is always unloaded afterwards.
    if (QPointer<PickerDialog> picker = qobject_cast<PickerDialog *>(registry.load(kCodePicker))) {
        picker->BTYPE(aType);
        const int result = picker->DoModal();
        SpreadGrid *grid = picker ? picker->fpSpread : nullptr;
        // A result of 0 with no rows counts as an empty choice, which keeps focus where it is. Any
        // other result that is not an accepted choice, such as a cancel, still moves focus to
        // next.
        const bool emptyChoice = result == 0 && (!grid || grid->MaxRows() == 0);
        if (result == 0 && !emptyChoice) {
            const int row = grid->ActiveRow();
            setCoded(index, GetSpreadCellText(grid, BasicCodePickCol::Name, row).trimmed(),
                     GetSpreadCellText(grid, BasicCodePickCol::Code, row).trimmed());
        }
        if (!emptyChoice)
            next->setFocus();
    }
    unsetCursor();
    registry.unload(kCodePicker);
}

void dlgUpdateAgent::ShowAdminSearch()
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<dlgSerchAdmin> picker = qobject_cast<dlgSerchAdmin *>(registry.load(kStaffPicker))) {
        // The manager box is filled only on result 0 with at least one row. Focus does not move
        // here.
        if (picker->DoModal() == 0 && picker && picker->spSawon->MaxRows() > 0) {
            const int row = picker->spSawon->ActiveRow();
            setCoded(Box::Manager, GetSpreadCellText(picker->spSawon, AdminPickCol::Name, row).trimmed(),
                     GetSpreadCellText(picker->spSawon, AdminPickCol::Id, row).trimmed());
        }
    }
    unsetCursor();
    registry.unload(kStaffPicker);
}

void dlgUpdateAgent::ShowAgentSearch()
{
    setCursor(Qt::WaitCursor);
    WindowRegistry &registry = WindowRegistry::instance();
    if (QPointer<dlgSerchAgent> picker = qobject_cast<dlgSerchAgent *>(registry.load(kAgentPickerName))) {
        const int level = Level();
        const ParentPickerPlan plan = PlanParentPicker(level);
        // Option 4 is always disabled. The plan then enables and selects options only for a known
        // level, and otherwise the remaining options stay as the picker had them.
        picker->optLevel[4]->setEnabled(false);
        if (plan.applies) {
            for (size_t i = 0; i < plan.enabled.size(); ++i)
                picker->optLevel[i]->setEnabled(plan.enabled[i]);
            picker->optLevel_Click(plan.selected);
        }
        const int result = picker->DoModal();
        SpreadGrid *grid = picker ? picker->spAgent : nullptr;
        const bool emptyChoice = result == 0 && (!grid || grid->MaxRows() == 0);
        if (result == 0 && !emptyChoice) {
            const int row = grid->ActiveRow();
            // Columns beyond the grid's count read as empty. The row's columns 1, 2 and 7 to 10
            // feed ApplyParentPick.
            const auto cell = [grid, row](int col) {
                return col <= grid->MaxCols() ? GetSpreadCellText(grid, col, row).trimmed() : QString();
            };
            ParentBoxes boxes = parentBoxes();
            ApplyParentPick(boxes, level, {cell(1), cell(2), cell(7), cell(8), cell(9), cell(10)});
            setParentBoxes(boxes);
        }
        if (!emptyChoice)
            txtUpdate[Box::Manager]->setFocus();
    }
    unsetCursor();
    registry.unload(kAgentPickerName);
}

void dlgUpdateAgent::save()
{
    // A new channel needs the insert right and an existing one the update right.
    if (pboolAdd ? !CanInsert(kAgentScreen) : !CanUpdate(kAgentScreen))
        return;
    if (!CheckRequiredText(txtUpdate[Box::Name], QStringLiteral("채널명칭")))
        return;
    // The group box sits on the affiliation page, which is shown before focusing it.
    if (!CheckRequiredText(txtUpdate[Box::SalesGroup], QStringLiteral("영업그룹"))) {
        BtnTabControl_Click(Page::Affiliation);
        txtUpdate[Box::SalesGroup]->setFocus();
        return;
    }
    // Only typed boxes whose parameter appears in AgentSaveParams are width-checked, each against
    // that parameter's byte size. A box off the main page that is too long has its page shown
    // first, using the same page order as the page buttons: Boss 0, Parents 1, Payment 2.
    for (const AgentField &f : kUpdateAgentFields)
        for (const SaveParam &p : AgentSaveParams())
            if (!f.locked && QLatin1String(p.name) == QLatin1String(f.param)) {
                QWidget *box = f.index == Box::Remark ? static_cast<QWidget *>(txtRemark) : txtUpdate[size_t(f.index)];
                const QString typed =
                    f.index == Box::Remark ? txtRemark->toPlainText() : txtUpdate[size_t(f.index)]->text();
                // The refused box is shown on its page.
                if (f.place != Main && AnsiByteLength(typed.trimmed()) > p.size)
                    BtnTabControl_Click(f.place == Boss ? 0 : f.place == Parents ? 1 : 2);
                if (!CheckFieldBytes(box, fieldName(f), p.size))
                    return;
            }
    // The duplicate check uses the registration number with dashes removed.
    const TwinQuestion twin{QStringLiteral("sR_Agent_SameRegNo"), DashlessText(txtUpdate[Box::RegNo]->text()),
                            QStringLiteral("이미 등록된 동일한 사업자번호가 있습니다. 그래도 등록을 계속하시겠습니까?"),
                            QStringLiteral("중복 사업자번호 확인!!!")};
    if (!SaveAndReport(twin, [this] { return Sp_SaveAgent(); }, QStringLiteral("영업채널"), txtUpdate[Box::Name]->text()))
        return;
    hide();
    // The "Serch" caller is mapped to the picker's window name. Any other caller name is kept as
    // it is, trimmed.
    pFrm = pFrm.trimmed() == kPickerSelector ? kAgentPickerName : pFrm.trimmed();
    FinishSave(kAgentListName, {kAgentPickerName});
}

bool dlgUpdateAgent::Sp_SaveAgent()
{
    return ExecuteSave(pboolAdd ? QStringLiteral("sI_Agent") : QStringLiteral("sU_Agent"), AgentSaveParams(),
                       txtUpdate[Box::Number], CbStatus, txtRemark, [this](const QString &name) {
                           // @AgLevel comes from the level combo's item data.
                           if (name == QLatin1String("@AgLevel"))
                               return QVariant(Level());
                           QVariant value;
                           // Names that match no field, such as @AgentID and @AgStatus, get Null
                           // here. The number box, status combo and remark editor are handed to
                           // ExecuteSave separately.
                           for (const AgentField &f : kUpdateAgentFields)
                               if (f.index != Box::Remark && name == QLatin1String(f.param)) {
                                   QLineEdit *box = txtUpdate[size_t(f.index)];
                                   if (*f.tagColumn) {
                                       const QString tag = box->property(kTag).toString().trimmed();
                                       // A coded box sends its tag only while both its text and
                                       // tag are non-empty. So a box whose name was cleared but
                                       // whose tag remains, as after a level change, sends Null.
                                       value = box->text().trimmed().isEmpty() || tag.isEmpty() ? QVariant()
                                                                                                : QVariant(tag);
                                   } else {
                                       value = BoxValue(box);
                                   }
                               }
                           return value;
                       });
}
