/*
 * Dialog that adds or renames one board category. It has a read-only board field and a required
 * category name. For an edit, Sp_GetBasicCode fetches the row through sGet_BoardCategory and keeps
 * its SEQ and category code. Saving first looks for a category with the same name on the same
 * board through SaveNamedRecord. Sp_SaveBoardCode then calls the insert or update procedure,
 * depending on pboolAdd. Enter moves from the name field to saving.
 */
#include "dlgUpdateBoardCd.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "Db.h"
#include "Input.h"
#include "OfficeParts.h"
#include "ProcSupport.h"
#include "OfficeProcedures.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Name of the list window, passed to SaveNamedRecord.
const QString kListName = QStringLiteral("frmBoardCode");
// Dynamic property that holds the board code on the board field; setBoard, boardCode and
// Sp_GetBasicCode all use this name.
const QString kTag = QStringLiteral("Tag");
constexpr int kBoardBytes = 40;
// Byte limit for the category name, on top of its 60-character limit; 60 is also the size of the
// @CATE_NAME parameter.
constexpr int kNameBytes = 60;

} // namespace

dlgUpdateBoardCd::dlgUpdateBoardCd(QWidget *parent)
    : EditDialog(parent)
{
    setObjectName(QStringLiteral("dlgUpdateBoardCd"));
    setWindowTitle(QStringLiteral("카테고리 등록"));
    auto *root = new QVBoxLayout(this);
    lblKey = new QLabel(QStringLiteral(" 카테고리"), this);
    lblKey->setStyleSheet(QStringLiteral("QLabel { background-color: rgb(62, 96, 160); color: white; font-weight: bold; "
                                         "padding: 4px; }"));
    root->addWidget(lblKey);
    auto *form = new QFormLayout;
    // Each line edit is wrapped in its own panel; PLtxtBack[i] belongs to txtUpdate[i] for the
    // focus colouring installed below.
    for (size_t i = 0; i < txtUpdate.size(); ++i) {
        txtUpdate[i] = new QLineEdit(this);
        PLtxtBack[i] = MakeEntryPanel(txtUpdate[i], this);
    }
    // The board field cannot be typed into or focused, so only setBoard and Sp_GetBasicCode set
    // it.
    txtUpdate[Box::Board]->setReadOnly(true);
    txtUpdate[Box::Board]->setFocusPolicy(Qt::NoFocus);
    txtUpdate[Box::Category]->setMaxLength(60);
    form->addRow(QStringLiteral("구분코드"), PLtxtBack[Box::Board]);
    form->addRow(QStringLiteral("※ 카테고리"), PLtxtBack[Box::Category]);
    root->addLayout(form);
    Label4 = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(Label4, 1);
    BtnFunc = {new QPushButton(QStringLiteral("저장(F2)"), this), new QPushButton(QStringLiteral("닫기(E)"), this)};
    for (int i = 0; i < 2; ++i) {
        BtnFunc[size_t(i)]->setAutoDefault(false);
        bar->addWidget(BtnFunc[size_t(i)]);
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));
    }
    root->addLayout(bar);

    InstallByteLimit(txtUpdate[Box::Board], kBoardBytes);
    InstallByteLimit(txtUpdate[Box::Category], kNameBytes);
    for (size_t i = 0; i < txtUpdate.size(); ++i)
        InstallFocusColour(txtUpdate[i], PLtxtBack[i]);
    OnKeyPress(txtUpdate[Box::Board], [this](int &keyAscii) {
        if (BusyFlag == 0 && keyAscii == KeyAscii::Enter) {
            MoveFocusOnEnter(keyAscii, txtUpdate[Box::Category]);
            SelectAllText(txtUpdate[Box::Category]);
        }
    });
    OnKeyPress(txtUpdate[Box::Category], [this](int &keyAscii) {
        if (BusyFlag == 0 && keyAscii == KeyAscii::Enter) {
            keyAscii = 0;
            BtnFunc_Click(Func::Save);
        }
    });
    InstallFormKeys();
    resize(420, 170);
}

void dlgUpdateBoardCd::setBoard(const QString &code, const QString &name)
{
    // Code and name are stored separately: the code goes in the property, the name in the visible
    // text.
    txtUpdate[Box::Board]->setProperty(kTag.toLatin1().constData(), code);
    txtUpdate[Box::Board]->setText(name);
}

QString dlgUpdateBoardCd::boardCode() const
{
    return txtUpdate[Box::Board]->property(kTag.toLatin1().constData()).toString();
}

void dlgUpdateBoardCd::Sp_GetBasicCode(const QString &nBasicCd)
{
    // Does nothing while busy or for a blank key; a key with spaces around it is trimmed before
    // use.
    if (BusyFlag != 0 || nBasicCd.trimmed().isEmpty())
        return;
    BusyFlag = -1;
    // Tries to connect twice. If both attempts fail, it clears BusyFlag and returns without a
    // message.
    if (!DbOpen() && !DbOpen()) {
        BusyFlag = 0;
        return;
    }
    const bool ok = DbOpenProc(QStringLiteral("sGet_BoardCategory"), {nBasicCd.trimmed()});
    // The recordset is copied before the connection is closed, and BusyFlag is cleared before any
    // result is reported.
    const Recordset r = DbRecordset;
    DbClose();
    BusyFlag = 0;
    if (!ok)
        return;
    // When no row matches, a not-found error is shown, the fields stay untouched and rowLoaded
    // stays false.
    if (r.RecordCount() == 0) {
        DbShowError(DbError{DbErr::ItemNotFound, QStringLiteral("해당 카테고리 정보가 없습니다."), {}});
        return;
    }
    const auto t = [&r](const char *f) { return r.Text(QString::fromLatin1(f)).trimmed(); };
    m_seq = t("SEQ");
    // The row's board code replaces both pBasicType and the code set by setBoard. The board name
    // shown in the field does not change.
    pBasicType = t("BBS_CODE");
    txtUpdate[Box::Board]->setProperty(kTag.toLatin1().constData(), pBasicType);
    txtUpdate[Box::Category]->setText(t("CATE_NAME"));
    // Kept so save can leave this category out of its duplicate check.
    m_cateCode = t("CATE_CODE");
    m_rowLoaded = true;
}

void dlgUpdateBoardCd::BtnFunc_Click(int index)
{
    SaveOrClose(index, [this] { save(); });
}

void dlgUpdateBoardCd::save()
{
    // An empty name is refused by CheckRequiredText before anything else runs.
    if (!CheckRequiredText(txtUpdate[Box::Category], QStringLiteral("카테고리")))
        return;
    // A category without its board would show in no tab.
    if (boardCode().trimmed().isEmpty())
        return;
    const QString name = txtUpdate[Box::Category]->text().trimmed();
    // Duplicate check by board and name. When editing a loaded row, its own category code is
    // excluded, so keeping or re-saving its current name does not count as a duplicate.
    PositionalArgs<BoardCategorySameArg::Index> same;
    same[BoardCategorySameArg::Board] = pBasicType;
    same[BoardCategorySameArg::Name] = name;
    if (!pboolAdd && !m_cateCode.isEmpty())
        same[BoardCategorySameArg::Excluded] = m_cateCode;
    // SaveNamedRecord runs the duplicate check and, on a match, asks the user whether to continue;
    // the save lambda then writes the record through Sp_SaveBoardCode.
    SaveNamedRecord(QStringLiteral("sR_BoardCategorySame"), same.list(),
                    QStringLiteral("이미 등록된 동일한 카테고리가 있습니다. 그래도 등록을 계속하시겠습니까?"),
                    [this](bool) { return Sp_SaveBoardCode(); }, QStringLiteral("카테고리"), QStringLiteral("카테고리"),
                    kListName, {});
}

bool dlgUpdateBoardCd::Sp_SaveBoardCode()
{
    try {
        DbCommand.Clear();
        // Only an update sends @SEQ, taken from the row that Sp_GetBasicCode loaded.
        DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_BoardCode") : QStringLiteral("sU_BoardCode");
        if (!pboolAdd)
            DbCommand.Append(QStringLiteral("@SEQ"), DbType::Integer, ParamDir::Input, 0, ArgText(m_seq));
        // The board code comes from the field's property, not from pBasicType.
        DbCommand.Append(QStringLiteral("@BBS_CODE"), DbType::VarChar, ParamDir::Input, 15, ArgText(boardCode()));
        DbCommand.Append(QStringLiteral("@CATE_NAME"), DbType::VarChar, ParamDir::Input, 60,
                         ArgText(txtUpdate[Box::Category]->text()));
        return DbCommand.Execute();
    } catch (const DbException &e) {
        DbShowError(e.error());
        return false;
    }
}
