/*
 * Creates or edits one sales group in a dialog. The constructor builds a column of labelled boxes
 * with a status combo and a two-page lower list, of the group's staff and its channels, then wires
 * the keys and buttons. Sp_GetAgent fills the boxes from sGet_AgentHead and then loads the lower
 * list. save checks rights, the required name and the byte sizes, asks about a duplicate name, and
 * then runs sI_AgentHead or sU_AgentHead. Parameter names are matched to boxes through kParamOf.
 * Handlers that test BusyFlag ignore changes made while it is set, and m_subTab picks which page's
 * columns and rows are shown.
 */
#include "dlgUpdateAgentHead.h"

#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "OrganisationWindows.h"
#include "Rights.h"
#include "SaveParams.h"
#include "SpreadGrid.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Window title for both adding and editing.
const QString kCaption = QStringLiteral("영업그룹 등록");
// Shown in the Id box until a saved record's code replaces it.
const QString kNewId = QStringLiteral("자동생성");
using HeadBox = dlgUpdateAgentHead::Box;

// index is a Box index, title the label text in UTF-8, and limit the byte limit put on the box (0
// for Id, which takes no typing limit).
struct Field {
    int index;
    const char *title;
    int limit;
};
// The boxes in screen order with their labels and byte limits.
constexpr Field kFields[] = {{HeadBox::Id, "그룹번호", 0},        {HeadBox::Name, "그룹명칭", 50},   {HeadBox::Leader, "그 룹 장", 40},
                             {HeadBox::Phone, "전화번호", 15},    {HeadBox::Mobile, "휴대번호", 15}, {HeadBox::Fax, "팩스번호", 15},
                             {HeadBox::Zip, "우편번호", 7},       {HeadBox::Address, "주    소", 80}, {HeadBox::Detail, "상세주소", 80},
                             {HeadBox::Email, "이 메 일", 80},    {HeadBox::Remark, "비고사항", 255}};

// The parameter each box saves through, after @AgentNm … @Remark.
const char *const kParamOf[] = {"", "@AgentNm", "", "", "@RePreNm", "@TelNo1", "@TelNo2",
                                "@FaxNo", "@ZipCode", "@Address1", "@Address2", "@email", "@Remark"};
} // namespace

// BusyFlag is set to -1 while the status items are added and the list titled, so any handler that
// tests BusyFlag ignores these changes. It is then put back to its earlier value rather than
// cleared.
dlgUpdateAgentHead::dlgUpdateAgentHead(QWidget *parent)
    : AgentEditDialog(parent)
{
    setWindowTitle(kCaption);
    buildLayout();
    connectControls();
    const int busy = BusyFlag;
    BusyFlag = -1;
    // The item data is 1 for "in business" and 0 for "suspended"; the first item is selected for a
    // new record.
    CbStatus->addItem(QStringLiteral("영업중"), 1);
    CbStatus->addItem(QStringLiteral("영업중단"), 0);
    CbStatus->setCurrentIndex(0);
    SetSubSpreadTitle();
    BusyFlag = busy;
    resize(720, 620);
}

// Each kFields entry becomes one grid row, with the title in column 0 and the box in column 1. The
// Id row also holds the status combo in columns 2–3, the Zip row has the address-search button
// beside it, and Address and Detail span three columns.
void dlgUpdateAgentHead::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    auto *legend = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    legend->setStyleSheet(QStringLiteral("QLabel { color: red; }"));
    root->addWidget(legend, 0, Qt::AlignRight);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    CbStatus = new QComboBox(this);
    int row = 0;
    for (const Field &f : kFields) {
        QString title = QString::fromUtf8(f.title);
        // The ※ mark ties the name to the red legend of required fields.
        if (f.index == HeadBox::Name)
            title = QStringLiteral("※ ") + title;
        grid->addWidget(MakeTitleLabel(title, this), row, 0);
        if (f.index == HeadBox::Remark) {
            // Remark is a multi-line edit, so it is kept outside txtUpdate.
            txtRemark = new QPlainTextEdit(this);
            txtRemark->setTabChangesFocus(true);
            txtRemark->setFixedHeight(60);
            grid->addWidget(txtRemark, row, 1, 1, 3);
            InstallByteLimit(txtRemark, f.limit);
            InstallFocusColour(txtRemark, nullptr);
        } else {
            QFrame *panel = nullptr;
            // makeBox hands back the surrounding frame through panel, which is stored alongside
            // the box under the same index.
            txtUpdate[size_t(f.index)] = makeBox(panel, f.index == HeadBox::Id);
            PLtxtBack[size_t(f.index)] = panel;
            if (f.index == HeadBox::Zip) {
                auto *cell = new QHBoxLayout;
                cell->addWidget(panel, 1);
                BtnSerchJuSo = MakeLookupButton(QStringLiteral("주소찾기"), this);
                cell->addWidget(BtnSerchJuSo);
                grid->addLayout(cell, row, 1);
            } else {
                grid->addWidget(panel, row, 1, 1, f.index == HeadBox::Address || f.index == HeadBox::Detail ? 3 : 1);
            }
        }
        if (f.index == HeadBox::Id) {
            grid->addWidget(MakeTitleLabel(QStringLiteral("상    태"), this), row, 2);
            grid->addWidget(CbStatus, row, 3);
        }
        ++row;
    }
    // Only the box columns stretch, so the title columns keep their label width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    root->addLayout(grid);
    txtUpdate[HeadBox::Id]->setText(kNewId);
    txtUpdate[HeadBox::Id]->setAlignment(Qt::AlignCenter);

    // addFoot fills the tab-button, date-label and function-button arrays through the pointers
    // given and returns the lower grid.
    fpSpread = addFoot(root, {QStringLiteral("소속직원"), QStringLiteral("소속채널")}, BtnTabControl.data(),
                       LblRegDt.data(), BtnFunc.data());
    // The staff page starts as the marked tab.
    SetTabButtons({BtnTabControl[LowerTab::Staff], BtnTabControl[LowerTab::Channels]}, LowerTab::Staff);
}

// Enter moves focus along the boxes in index order, with these exceptions: Name goes to the status
// combo, Zip opens the address search, and Email goes to Remark. The phone boxes are reformatted
// as they are typed into, and keys in the boxes from Phone through Zip are filtered to digits.
void dlgUpdateAgentHead::connectControls()
{
    for (int i : {Func::Save, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnFunc_Click(i); });
    for (int i : {LowerTab::Staff, LowerTab::Channels})
        connect(BtnTabControl[size_t(i)], &QPushButton::clicked, this, [this, i] { BtnTabControl_Click(i); });
    connect(BtnSerchJuSo, &QPushButton::clicked, this, [this] {
        if (!BusyFlag)
            ShowAddressSearch(txtUpdate[HeadBox::Zip], txtUpdate[HeadBox::Address], txtUpdate[HeadBox::Detail],
                              txtUpdate[HeadBox::Email]);
    });
    for (const Field &f : kFields) {
        QLineEdit *box = f.index == HeadBox::Remark ? nullptr : txtUpdate[size_t(f.index)];
        // Id is read-only in use, so it gets no byte limit or key handling.
        if (!box || f.index == HeadBox::Id)
            continue;
        if (f.index >= HeadBox::Phone && f.index <= HeadBox::Fax)
            connect(box, &QLineEdit::textEdited, this, [box] {
                if (!BusyFlag)
                    FormatPhoneNoText(box);
            });
        InstallByteLimit(box, f.limit);
        OnKeyPress(box, [this, i = f.index](int &keyAscii) {
            if (keyAscii != KeyAscii::Enter) {
                if (i >= HeadBox::Phone && i <= HeadBox::Zip)
                    FilterNumericKey(keyAscii);
                return;
            }
            keyAscii = 0;
            if (i == HeadBox::Name) {
                CbStatus->setFocus();
            } else if (i == HeadBox::Zip) {
                if (!BusyFlag)
                    ShowAddressSearch(txtUpdate[HeadBox::Zip], txtUpdate[HeadBox::Address], txtUpdate[HeadBox::Detail],
                                      txtUpdate[HeadBox::Email]);
            } else if (i == HeadBox::Email) {
                txtRemark->setFocus();
                SelectAllText(txtRemark);
            } else {
                // Relies on index i + 1 holding the next box on screen.
                QWidget *next = txtUpdate[size_t(i + 1)];
                next->setFocus();
                SelectAllText(next);
            }
        });
    }
    // Completes the Name → status → Leader step, since the combo sits between those boxes in the
    // Enter order.
    OnKeyPress(CbStatus, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter && !BusyFlag)
            MoveFocusOnEnter(keyAscii, txtUpdate[HeadBox::Leader]);
    });
    // In Remark, Enter adds a line break instead of moving focus.
    OnKeyPress(txtRemark, [this](int &keyAscii) {
        if (keyAscii == KeyAscii::Enter)
            AppendNewLineOnEnter(keyAscii, txtRemark);
    });
    installDialogKeys();
}

// Returns LoadRecord's result. The lambda fills the boxes, the combo and the two labels receive
// status and dates, and the last callback loads the lower list.
bool dlgUpdateAgentHead::Sp_GetAgent(const QString &nAgentCd)
{
    return LoadRecord(
        QStringLiteral("sGet_AgentHead"), nAgentCd,
        [this](const Recordset &r) {
            // Column names are placed by box index, as in kParamOf. Remark is read separately into
            // the plain-text edit.
            const char *columns[] = {"HeadID", "AgentNm", "", "", "RePreNm", "TelNo1", "TelNo2",
                                     "FaxNo", "Zipcode", "Address1", "Address2", "Email"};
            for (size_t i = 0; i < txtUpdate.size(); ++i)
                if (txtUpdate[i])
                    txtUpdate[i]->setText(r.Text(QString::fromLatin1(columns[i])).trimmed());
            txtRemark->setPlainText(r.Text(QStringLiteral("Remark")).trimmed());
        },
        CbStatus, LblRegDt[Stamp::Registered], LblRegDt[Stamp::Changed], [this] { Sp_ShowAgentSubList(); });
}

void dlgUpdateAgentHead::BtnTabControl_Click(int index)
{
    // Clicks while busy, or with an index outside the two pages, are ignored.
    if (BusyFlag || index < LowerTab::Staff || index > LowerTab::Channels)
        return;
    SetTabButtons({BtnTabControl[LowerTab::Staff], BtnTabControl[LowerTab::Channels]}, index);
    m_subTab = index;
    SetSubSpreadTitle();
    // A second open is tried if the first one reports failure. The connection is closed once the
    // list is reloaded.
    if (!DbOpen())
        DbOpen();
    Sp_ShowAgentSubList();
    DbClose();
}

// Rebuilds the lower grid's columns for the current page and leaves it with no rows. Redraw is off
// so the grid repaints once.
void dlgUpdateAgentHead::SetSubSpreadTitle()
{
    fpSpread->SetRedraw(false);
    ClearSpreadRows(fpSpread, 1);
    InitSpreadStyle(fpSpread);
    constexpr long kNameBack = 0xD6FFFF;
    const std::vector<SubColumn> staff{{"번호", 10, true, 0},          {"소속", 13, false, 0},
                                       {"직원성명", 15, false, kNameBack}, {"생년월일", 13, false, 0},
                                       {"로그인ID", 10, false, 0},       {"근무여부", 9, true, 0xE0E0E0},
                                       {"권한상태", 9, true, 0}};
    const std::vector<SubColumn> channels{{"채널코드", 10, true, 0}, {"채널명칭", 16, false, 0xF3ECE8},
                                          {"사업자번호", 13, true, 0}, {"대표자명", 9, true, 0},
                                          {"채널레벨", 9, true, 0},   {"운영상태", 9, true, 0}};
    // The channel layout has 10 columns but defines only 6; columns 7–10 exist only to be hidden
    // below.
    fpSpread->SetMaxCols(m_subTab == LowerTab::Staff ? 7 : 10);
    fpSpread->SetRowHeight(0, 14);
    fpSpread->SetRowHeight(-1, 14);
    // SetSubColumns refills the column backgrounds that ShowSubList later reuses for the rows.
    m_columnBacks.clear();
    SetSubColumns(fpSpread, m_subTab == LowerTab::Staff ? staff : channels, m_columnBacks);
    fpSpread->SetMaxRows(0);
    SetHiddenColumns(fpSpread, m_subTab == LowerTab::Staff ? std::vector<int>{2} : std::vector<int>{7, 8, 9, 10});
    fpSpread->SetRedraw(true);
}

// Rows are selected by the group code in the Id box, and true asks for the staff page.
void dlgUpdateAgentHead::Sp_ShowAgentSubList()
{
    ShowSubList(fpSpread, txtUpdate[HeadBox::Id]->text().trimmed(), m_subTab == LowerTab::Staff, QString(), m_columnBacks);
}

void dlgUpdateAgentHead::save()
{
    const QString code = QStringLiteral("E0000");
    // Adding needs insert rights on E0000, and editing needs update rights.
    if (pboolAdd ? !CanInsert(code) : !CanUpdate(code))
        return;
    if (!CheckRequiredText(txtUpdate[HeadBox::Name], QStringLiteral("그룹명칭")))
        return;
    // Each field whose kParamOf name is also a save parameter is checked against that parameter's
    // size. The message uses the title with its spaces removed, so "그 룹 장" becomes "그룹장".
    for (const Field &f : kFields) {
        const QString param = QString::fromLatin1(kParamOf[f.index]);
        for (const SaveParam &p : AgentHeadSaveParams())
            if (!param.isEmpty() && param == QLatin1String(p.name)) {
                QWidget *box = f.index == HeadBox::Remark ? static_cast<QWidget *>(txtRemark) : txtUpdate[size_t(f.index)];
                if (!CheckFieldBytes(box, QString::fromUtf8(f.title).remove(QLatin1Char(' ')), p.size))
                    return;
            }
    }
    // Before saving, sR_AgentHead_SameName is asked about the trimmed name, and the user can still
    // go on if a group with that name exists.
    const TwinQuestion twin{QStringLiteral("sR_AgentHead_SameName"), txtUpdate[HeadBox::Name]->text().trimmed(),
                            QStringLiteral("이미 등록된 동일한 영업그룹이 있습니다. 그래도 등록을 계속하시겠습니까?"),
                            QStringLiteral("중복 영업그룹 확인!!!")};
    if (!SaveAndReport(
            twin, [this] { return Sp_SaveAgentHead(); }, QStringLiteral("영업그룹"), txtUpdate[HeadBox::Name]->text()))
        return;
    // Only after a successful save is the dialog hidden and the group list refreshed.
    hide();
    FinishSave(kAgentHeadListName, {});
}

bool dlgUpdateAgentHead::Sp_SaveAgentHead()
{
    // The lambda gives each parameter the value of the box whose kParamOf entry matches its name.
    // A name with no matching box gets an empty QVariant. Id, status and Remark are passed in
    // separately.
    return ExecuteSave(pboolAdd ? QStringLiteral("sI_AgentHead") : QStringLiteral("sU_AgentHead"),
                       AgentHeadSaveParams(), txtUpdate[HeadBox::Id], CbStatus, txtRemark, [this](const QString &name) {
                           QVariant value;
                           for (size_t i = 0; i < txtUpdate.size(); ++i)
                               if (txtUpdate[i] && name == QLatin1String(kParamOf[i]))
                                   value = BoxValue(txtUpdate[i]);
                           return value;
                       });
}
