/*
 * Lets the user create or edit one contact person of a customer or a company and saves it through
 * stored procedures chosen by owner kind. The constructor builds the eight labelled boxes and
 * wires their keys, pickers and limits. Sp_GetsCust loads an existing contact into the boxes and
 * shows the dialog modally. SaveRecord validates the boxes, warns about a contact of the same
 * owner with the same name, saves through Sp_SavesCust and then makes the owner's open edit window
 * reload its contact list. pSubType (customer or company), pboolAdd (insert or update) and the
 * owner key on lblMstKey must be set before either call, since every procedure name and argument
 * depends on them.
 */
#include "dlgUpdateCustomerSub.h"

#include "AppState.h"
#include "ContactSection.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Input.h"
#include "LookupParts.h"
#include "MsgBox.h"
#include "WindowRegistry.h"
#include "ProcSupport.h"
#include "CustomerLogic.h"
#include "PositionalArgs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("담당자 등록");
const QString kNameField = QStringLiteral("담당자명");
// Indexed by Box value in buildLayout, so the order here must stay Key, Name, Department,
// Position, Phone, Mobile, Email, Remark.
const char *const kTitles[] = {"관리번호", "담당자명", "부 서 명", "직 책 명", "전화번호", "휴대번호", "이 메 일", "비고사항"};
} // namespace

dlgUpdateCustomerSub::dlgUpdateCustomerSub(QWidget *parent)
    : RecordDialog(parent)
{
    setWindowTitle(kCaption);
    // The layout must come first: connectControls dereferences the boxes and buttons that
    // buildLayout creates.
    buildLayout();
    connectControls();
    InstallFormKeys();
    resize(520, 420);
}

void dlgUpdateCustomerSub::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    // Besides showing the required-field legend, this label holds the owner key in its tag (see
    // SetOwnerKey and OwnerKey).
    lblMstKey = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    lblMstKey->setStyleSheet(QStringLiteral("QLabel { color: rgb(192, 0, 0); }"));
    lblMstKey->setAlignment(Qt::AlignRight);
    root->addWidget(lblMstKey);

    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(3);
    // One grid row per Box index, so grid row i holds field i and its caption.
    for (int i = Box::Key; i <= Box::Remark; ++i) {
        LblTitle[size_t(i)] = MakeTitleLabel(QString::fromUtf8(kTitles[i]), this);
        MakeBox(txtUpdate[size_t(i)], PLtxtBack[size_t(i)], i == Box::Remark);
        auto *title = new QHBoxLayout;
        title->addWidget(LblTitle[size_t(i)], 1);
        // Only the name gets the required mark and the extra caption colour, matching the single
        // CheckRequiredText in SaveRecord.
        if (i == Box::Name) {
            LblTitle[Box::Name]->setStyleSheet(LblTitle[Box::Name]->styleSheet()
                                               + QStringLiteral(" QLabel { color: rgb(0, 0, 64); }"));
            title->addWidget(RequiredMark(this));
        }
        grid->addLayout(title, i, 0);
        // Department and Position map to Pick indexes 0 and 1. Each gets a search button and a
        // clear button beside its box instead of a plain cell.
        if (i == Box::Department || i == Box::Position) {
            const int b = i == Box::Department ? Pick::Department : Pick::Position;
            BtnSelect[size_t(b)] = MakeSearchButton(this);
            BtnCancel[size_t(b)] = ClearButton(this);
            auto *row = new QHBoxLayout;
            row->addWidget(PLtxtBack[size_t(i)], 1);
            row->addWidget(BtnSelect[size_t(b)]);
            row->addWidget(BtnCancel[size_t(b)]);
            grid->addLayout(row, i, 1);
            MakePickerBox(txtUpdate[size_t(i)]);
        } else {
            grid->addWidget(PLtxtBack[size_t(i)], i, 1);
        }
    }
    // Runs after the loop because the key box is only created by MakeBox inside it.
    MakeKeyBox(txtUpdate[Box::Key]);
    // Extra height goes to the remark row.
    grid->setRowStretch(Box::Remark, 1);
    grid->setColumnStretch(1, 1);
    root->addLayout(grid, 1);

    AddSaveBar(root);
    // Closes the tab cycle, so Tab from the remark returns to the key box.
    setTabOrder(txtUpdate[Box::Remark], txtUpdate[Box::Key]);
}

void dlgUpdateCustomerSub::connectControls()
{
    // Basic-code type for each picker: "16" for department and "17" for position. The buttons and
    // the Enter handler both use it, so a change here moves both.
    const auto type = [](int b) { return b == Pick::Department ? QStringLiteral("16") : QStringLiteral("17"); };
    // Each picker gets the box it fills and the box after it: department then position, position
    // then phone. This is the same pair the Enter handler passes.
    ConnectCodePicker(BtnSelect[Pick::Department], BtnCancel[Pick::Department], type(Pick::Department),
                      txtUpdate[Box::Department], txtUpdate[Box::Position]);
    ConnectCodePicker(BtnSelect[Pick::Position], BtnCancel[Pick::Position], type(Pick::Position),
                      txtUpdate[Box::Position], txtUpdate[Box::Phone]);
    for (int i = Box::Key; i <= Box::Remark; ++i) {
        // Enter on department or position opens the code select, unless BusyFlag is set. Enter on
        // any other box except the remark moves focus to the next box and selects its text. On the
        // remark it does nothing, since there is no box after it.
        OnTextBoxKeys(txtUpdate[size_t(i)], i == Box::Phone || i == Box::Mobile, [this, i, type] {
            if (i == Box::Department || i == Box::Position) {
                if (!BusyFlag)
                    ShowBasicCodeSelect(type(i == Box::Department ? Pick::Department : Pick::Position),
                                        txtUpdate[size_t(i)], txtUpdate[size_t(i + 1)]);
            } else if (i < Box::Remark) {
                QWidget *next = txtUpdate[size_t(i + 1)];
                next->setFocus();
                SelectAllText(next);
            }
        });
    }
    // Only the free-text boxes change colour on focus. Key, department and position are left out.
    for (int i : {Box::Name, Box::Phone, Box::Mobile, Box::Email, Box::Remark})
        InstallFocusColour(txtUpdate[size_t(i)], PLtxtBack[size_t(i)]);
    // Phone numbers are formatted while typed and capped at 15 bytes, the same width as the
    // @STelNo and @SHPhoneNo parameters.
    for (int i : {Box::Phone, Box::Mobile}) {
        FormatPhoneAsTyped(txtUpdate[size_t(i)]);
        InstallByteLimit(txtUpdate[size_t(i)], 15);
    }
    // Name and email limits match the 50 and 80 of their parameters in Sp_SavesCust and of the
    // TextsFit check.
    InstallByteLimit(txtUpdate[Box::Name], 50);
    InstallByteLimit(txtUpdate[Box::Email], 80);
    InstallByteLimit(txtUpdate[Box::Remark], 250);
}

void dlgUpdateCustomerSub::SetOwnerKey(const QString &key)
{
    SetBoxTag(lblMstKey, key);
}

QString dlgUpdateCustomerSub::OwnerKey() const
{
    // Trimmed, so padding around the stored key never reaches the procedures' arguments.
    return BoxTag(lblMstKey).trimmed();
}

void dlgUpdateCustomerSub::Sp_GetsCust(const QString &key)
{
    const QString contact = key.trimmed();
    // A blank key, or a dialog already busy, returns without loading or showing anything.
    if (BusyFlag || contact.isEmpty())
        return;
    // Any kind other than the customer kind is treated as a company here.
    const bool customer = pSubType.trimmed() == kCustomerOwnerKind;
    Recordset r;
    // With both owner and contact given, the get procedure narrows to that one contact instead of
    // listing all of the owner's contacts.
    PositionalArgs<ContactGetArg::Index> one;
    one[ContactGetArg::Owner] = OwnerKey();
    one[ContactGetArg::Contact] = contact;
    // On a miss, LoadRecord receives the not-found text and caption, and the dialog is not shown.
    if (!LoadRecord(customer ? QStringLiteral("sGet_CustomerSub") : QStringLiteral("sGet_CompanySub"), one.list(),
                    QStringLiteral("담당자 수정 : 해당 담당자 정보를 찾을 수 없습니다. 다시 확인하여 주십시오."),
                    QStringLiteral("담당자"), r))
        return;
    // The connection is closed and the busy flag cleared before exec blocks. The Enter handler's
    // picker checks BusyFlag, and the save opens its own connection.
    DbClose();
    BusyFlag = 0;
    const auto text = [&r](const QString &field) { return r.Text(field).trimmed(); };
    // The owner key is reset from the record itself, so later saves use the loaded contact's
    // owner.
    SetOwnerKey(text(customer ? QStringLiteral("CustID") : QStringLiteral("CorpID")));
    SetBoxText(txtUpdate[Box::Key], text(customer ? QStringLiteral("CustSub") : QStringLiteral("CorpSub")));
    SetBoxText(txtUpdate[Box::Name], text(QStringLiteral("SustNm")));
    SetBoxText(txtUpdate[Box::Department], text(QStringLiteral("SBuseoNm")));
    // Department and position keep the name as text and the code in the tag; CodeOrNull reads the
    // code back at save time.
    SetBoxTag(txtUpdate[Box::Department], text(QStringLiteral("SBuseo")));
    SetBoxText(txtUpdate[Box::Position], text(QStringLiteral("SJikwiNm")));
    SetBoxTag(txtUpdate[Box::Position], text(QStringLiteral("SJikwi")));
    SetBoxText(txtUpdate[Box::Phone], text(QStringLiteral("STelNo")));
    SetBoxText(txtUpdate[Box::Mobile], text(QStringLiteral("SHPhoneNo")));
    SetBoxText(txtUpdate[Box::Email], text(QStringLiteral("SMailAddr")));
    SetBoxText(txtUpdate[Box::Remark], text(QStringLiteral("SRemark")));
    // These stamp fields are the ones the get procedures return for registration and last edit.
    ShowStamps(r, "RegDt", "AdminNm", "EditDt", "UptAdminNm");
    exec();
}

QString dlgUpdateCustomerSub::ownerDialog() const
{
    // Registry name of the owner's edit window, used to refresh its contact list after a save.
    return pSubType.trimmed() == kCustomerOwnerKind ? QStringLiteral("dlgUpdateCustomer")
                                                     : QStringLiteral("dlgUpdateCompany");
}

void dlgUpdateCustomerSub::SaveRecord()
{
    // The name is required. A missing kind then stops the save with no message.
    if (!CheckRequiredText(txtUpdate[Box::Name], kNameField))
        return;
    const QString kind = pSubType.trimmed();
    if (kind.isEmpty())
        return;
    // Each box is checked against the width of its procedure parameter before anything is opened.
    if (!TextsFit({{txtUpdate[Box::Name], kNameField, 50, BoxText(txtUpdate[Box::Name]).trimmed()},
                   {txtUpdate[Box::Phone], QStringLiteral("전화번호"), 15, BoxText(txtUpdate[Box::Phone]).trimmed()},
                   {txtUpdate[Box::Mobile], QStringLiteral("휴대번호"), 15, BoxText(txtUpdate[Box::Mobile]).trimmed()},
                   {txtUpdate[Box::Email], QStringLiteral("이메일"), 80, BoxText(txtUpdate[Box::Email]).trimmed()},
                   {txtUpdate[Box::Remark], QStringLiteral("비고사항"), 255, BoxText(txtUpdate[Box::Remark]).trimmed()}}))
        return;
    if (!DbOpen())
        DbOpen();
    const QString name = BoxText(txtUpdate[Box::Name]).trimmed();
    // A failed check is reported and ends the save: one box per failure.
    PositionalArgs<ContactSameNameArg::Index> same;
    same[ContactSameNameArg::Kind] = kind;
    same[ContactSameNameArg::Owner] = OwnerKey();
    same[ContactSameNameArg::Name] = name;
    // When editing, the contact's own key is excluded so it does not match itself. When adding,
    // Excluded stays unset and every same-named contact of the owner counts.
    if (!pboolAdd)
        same[ContactSameNameArg::Excluded] = ArgText(BoxText(txtUpdate[Box::Key]));
    if (!DbOpenProc(QStringLiteral("sR_CustomerSub_SameName"), same.list()))
        return;
    // Any match asks Yes/No. Every answer except Yes closes the connection and stops the save.
    if (DbRecordset.RecordCount() > 0
        && MsgBox(QStringLiteral("담당자 등록 : 이미 등록된 동일한 담당자명이 있습니다. 그래도 등록을 "
                                 "계속하시겠습니까?"),
                  MsgIcon::Information, MsgButtons::YesNo, QStringLiteral("중복명칭 확인!!!"))
               != MsgAnswer::Yes) {
        DbClose();
        return;
    }
    const bool saved = Sp_SavesCust();
    // The connection closes whether or not the save succeeded.
    DbClose();
    if (!saved)
        return;
    ReportSaved(QStringLiteral("정상처리 : 정상적으로 ") + name + QStringLiteral("님의 담당자 정보를 "),
                QStringLiteral("담당자"));
    // Reloads the owner's contact list only if its edit window is open and is a ContactOwner.
    // Otherwise nothing is refreshed.
    if (auto *owner = dynamic_cast<ContactOwner *>(WindowRegistry::instance().find(ownerDialog()))) {
        if (!DbOpen())
            DbOpen();
        owner->Sp_ShowCust_Sub();
        DbClose();
    }
    // Cleared before closing, so a reused dialog refuses to save until a kind is set again.
    pSubType.clear();
    accept();
}

bool dlgUpdateCustomerSub::Sp_SavesCust()
{
    const bool customer = pSubType.trimmed() == kCustomerOwnerKind;
    DbCommand.Clear();
    // Four procedures from two flags: customer or company, insert or update.
    DbCommand.CommandText = customer ? (pboolAdd ? QStringLiteral("sI_CustomerSub") : QStringLiteral("sU_CustomerSub"))
                                     : (pboolAdd ? QStringLiteral("sI_CompanySub") : QStringLiteral("sU_CompanySub"));
    // Every parameter goes in as input. The registered handlers read them by name, for example
    // @CustID or @SustNm.
    const auto add = [](const QString &name, DbType type, int size, const QVariant &value) {
        DbCommand.Append(name, type, ParamDir::Input, size, value);
    };
    // Only an update sends the contact key. An insert gets its key from the procedure, which
    // returns it as an output parameter.
    if (!pboolAdd)
        add(customer ? QStringLiteral("@CustSub") : QStringLiteral("@CorpSub"), DbType::Char, 10,
            BoxText(txtUpdate[Box::Key]).trimmed());
    // The owner key is as wide as the owner's own key: a customer's 13
    // characters go in whole.
    add(customer ? QStringLiteral("@CustID") : QStringLiteral("@CorpID"), DbType::Char, customer ? 13 : 10, OwnerKey());
    add(QStringLiteral("@SustNm"), DbType::VarChar, 50, ArgText(BoxText(txtUpdate[Box::Name])));
    // A department or position with no code in its tag goes in as the result of CodeOrNull.
    add(QStringLiteral("@SBuseo"), DbType::Char, 10, CodeOrNull(txtUpdate[Box::Department]));
    add(QStringLiteral("@SJikwi"), DbType::Char, 10, CodeOrNull(txtUpdate[Box::Position]));
    add(QStringLiteral("@STelNo"), DbType::VarChar, 15, ArgText(BoxText(txtUpdate[Box::Phone])));
    add(QStringLiteral("@SHPhoneNo"), DbType::VarChar, 15, ArgText(BoxText(txtUpdate[Box::Mobile])));
    add(QStringLiteral("@SMailAddr"), DbType::VarChar, 80, ArgText(BoxText(txtUpdate[Box::Email])));
    add(QStringLiteral("@SRemark"), DbType::VarChar, 255, ArgText(BoxText(txtUpdate[Box::Remark])));
    // The insert handler stores this as AdminID and the update handler as UptAdminID.
    add(QStringLiteral("@AdminID"), DbType::Char, 10, ArgText(CurrentAdminId));
    return DbCommand.Execute();
}
