/*
 * Holds two basic-code edit dialogs on a shared base. BasicCodeEditor holds the common flow:
 * wireBoxes binds the name, remark and order boxes after a subclass has built its layout.
 * Sp_GetBasicCode reads one row from sGet_BasicCode and hands it to the subclass's copyRow. save
 * checks rights and the required fields, then lets SaveNamedRecord ask sR_BasicCode_SameName about
 * a duplicate name before writeRow runs the insert or update. Each subclass answers the hooks for
 * the type, name and code from its own controls. dlgUpdateBasicCode shows the code and type read
 * only and runs itself modally after a load. dlgUpdateBasicCd keeps the code in the name box's tag
 * and the type in pBasicType.
 */
#include "dlgUpdateBasicCode.h"

#include "ActionGuard.h"
#include "AppState.h"
#include "CurrentUser.h"
#include "Db.h"
#include "Format.h"
#include "Input.h"
#include "LookupParts.h"
#include "ProcSupport.h"
#include "Rights.h"
#include "CodeProcedures.h"
#include "PositionalArgs.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The list window named to SaveNamedRecord with every save.
const QString kListName = QStringLiteral("frmbasicCode");
const QString kPickerName = QStringLiteral("dlgBasicCode");
const QString kDesignCaption = QStringLiteral("기초코드 등록");
const QString kUpdateBasicCodeTag = QStringLiteral("Tag");
// Used both as the byte limit of the box and as the size of its parameter, so the two stay equal.
constexpr int kNameBytes = 40;
constexpr int kRemarkBytes = 60;

// The header's picture: a code card drawn here.
QPixmap headerPicture()
{
    // A 20×20 transparent card with three lines. The last line, at y 13, ends at x 11 instead of
    // 15.
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 70, 130), 1.5));
    p.setBrush(QColor(235, 242, 252));
    p.drawRoundedRect(QRectF(2, 3, 16, 14), 2, 2);
    p.setPen(QPen(QColor(40, 70, 130), 1.5));
    for (int y : {7, 10, 13})
        p.drawLine(QPointF(5, y), QPointF(y == 13 ? 11 : 15, y));
    return pm;
}

// The header panel: picture and caption on the title colour.
QLabel *headerPanel(QWidget *parent, QVBoxLayout *root)
{
    auto *frame = new QFrame(parent);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: rgb(62, 96, 160); }"
                                        "QLabel { color: white; font-weight: bold; }"));
    auto *l = new QHBoxLayout(frame);
    l->setContentsMargins(8, 5, 8, 5);
    auto *picture = new QLabel(frame);
    picture->setPixmap(headerPicture());
    auto *caption = new QLabel(QStringLiteral(" 기초코드"), frame);
    l->addWidget(picture);
    l->addWidget(caption, 1);
    root->addWidget(frame);
    // The caption is returned so the caller can retitle it; dlgUpdateBasicCode::copyRow writes the
    // type name into it.
    return caption;
}

QLabel *marker(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("※"), parent);
    l->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    return l;
}

void makeReadOnly(QLineEdit *box)
{
    box->setReadOnly(true);
    // NoFocus keeps the read-only boxes out of the tab order and out of focus moves.
    box->setFocusPolicy(Qt::NoFocus);
    box->setStyleSheet(QStringLiteral("QLineEdit { background-color: rgb(247, 247, 247); }"));
}

// The bottom bar: the two stamp lines and the buttons.
QFrame *bottomBar(QWidget *parent, std::array<QLabel *, 2> &stamps, std::array<QPushButton *, 2> &buttons)
{
    auto *bar = new QFrame(parent);
    bar->setFrameShape(QFrame::StyledPanel);
    auto *l = new QHBoxLayout(bar);
    l->setContentsMargins(6, 4, 6, 4);
    auto *lines = new QVBoxLayout;
    // The loop writes through a reference, so the caller's stamp array is filled with the new
    // labels.
    for (QLabel *&stamp : stamps) {
        stamp = new QLabel(bar);
        stamp->setTextFormat(Qt::PlainText); // names a staff member
        stamp->setStyleSheet(QStringLiteral("QLabel { color: rgb(128, 128, 128); }"));
        lines->addWidget(stamp);
    }
    l->addLayout(lines, 1);
    // The buttons go into the caller's array at EditDialog's Func indexes, which BtnFunc_Click and
    // wireBoxes use.
    buttons[EditDialog::Func::Save] = MakeLookupButton(QStringLiteral("저장(F2)"), bar);
    buttons[EditDialog::Func::Close] = MakeLookupButton(QStringLiteral("닫기(E)"), bar);
    l->addWidget(buttons[EditDialog::Func::Save]);
    l->addWidget(buttons[EditDialog::Func::Close]);
    return bar;
}

std::array<QRadioButton *, 2> useOptions(QWidget *parent, const QString &inUse, QHBoxLayout *row)
{
    std::array<QRadioButton *, 2> options{};
    options[BasicCodeEditor::Use::InUse] = new QRadioButton(inUse, parent);
    options[BasicCodeEditor::Use::NotInUse] = new QRadioButton(QStringLiteral(" 비사용"), parent);
    row->addWidget(options[BasicCodeEditor::Use::InUse]);
    row->addWidget(options[BasicCodeEditor::Use::NotInUse]);
    row->addStretch(1);
    // A new record starts as in use, so it saves IsUse "1" unless the user changes it.
    options[BasicCodeEditor::Use::InUse]->setChecked(true);
    return options;
}
} // namespace

// ---------------------------------------------------------------- shared

BasicCodeEditor::BasicCodeEditor(QWidget *parent)
    : EditDialog(parent)
{
}

// Must run after the layout has created BtnFunc, because it connects those buttons. The three
// boxes are kept for save and writeRow.
void BasicCodeEditor::wireBoxes(QLineEdit *name, QLineEdit *remark, QLineEdit *order, int orderBytes)
{
    m_name = name;
    m_remark = remark;
    m_order = order;
    InstallByteLimit(name, kNameBytes);
    InstallByteLimit(remark, kRemarkBytes);
    InstallByteLimit(order, orderBytes);
    // Enter moves focus to the next box and selects its text, so typing there replaces the old
    // value.
    const auto enterMovesTo = [](QLineEdit *box, QLineEdit *next) {
        OnKeyPress(box, [next](int &keyAscii) {
            if (BusyFlag != 0 || keyAscii != KeyAscii::Enter)
                return;
            MoveFocusOnEnter(keyAscii, next);
            SelectAllText(next);
        });
    };
    enterMovesTo(name, remark);
    enterMovesTo(remark, order);
    OnKeyPress(order, [this](int &keyAscii) {
        if (BusyFlag != 0)
            return;
        if (keyAscii == KeyAscii::Enter) {
            // Zeroing the key stops the box from handling the Enter as well; then a save runs as
            // if F2 were pressed.
            keyAscii = 0;
            BtnFunc_Click(Func::Save);
            return;
        }
        // Any other key goes through the numeric filter, so the order box takes digits only.
        FilterNumericKey(keyAscii);
    });
    for (int i : {Func::Save, Func::Close})
        connect(BtnFunc[size_t(i)], &QPushButton::clicked, this, Guarded(this, [this, i] { BtnFunc_Click(i); }));

    // F2 and Esc reach FormKey from every control.
    InstallFormKeys();
}

void BasicCodeEditor::BtnFunc_Click(int index)
{
    SaveOrClose(index, [this] { save(); });
}

void BasicCodeEditor::Sp_GetBasicCode(const QString &nBasicCd)
{
    const QString code = nBasicCd.trimmed();
    // A blank code or a load already running returns without touching the dialog.
    if (BusyFlag != 0 || code.isEmpty())
        return;
    BusyFlag = -1;
    // A failed open is tried once more.
    if (!DbOpen())
        DbOpen();
    bool copied = true;
    if (DbOpenProc(QStringLiteral("sGet_BasicCode"), {code})) {
        try {
            Recordset row = DbRecordset;
            row.MoveFirst();
            copyRow(row);
            const int use = row.Text(QStringLiteral("IsUse")).trimmed().toInt();
            // Only IsUse 0 or 1 selects an option, indexed by the Use values; any other value
            // leaves the default "in use".
            if (use == 0 || use == 1)
                OptUseType[size_t(use)]->setChecked(true);
            LblRegDt[Stamp::Registered]->setText(QStringLiteral("등록일시 : ") + row.Text(QStringLiteral("RegDt")).trimmed()
                                 + QStringLiteral(", 등록자 : ") + row.Text(QStringLiteral("RegAdminNm")).trimmed());
            // Without a change date, the changed stamp keeps whatever text it had.
            if (!row.IsNull(QStringLiteral("UptRegDt")))
                LblRegDt[Stamp::Changed]->setText(
                    QStringLiteral("수정일시 : ") + row.Text(QStringLiteral("UptRegDt")).trimmed()
                    + QStringLiteral(", 수정자 : ") + row.Text(QStringLiteral("UpdateAdminNm")).trimmed());
            // Set only after every field has been copied, so a row that throws part way leaves
            // rowLoaded false.
            m_rowLoaded = true;
        } catch (const DbException &e) {
            // A code that no longer exists: its empty row cannot be copied.
            BusyFlag = 0;
            DbShowError(e.error());
            copied = false;
        }
    }
    DbClose();
    // BusyFlag is cleared before loaded(), because dlgUpdateBasicCode's loaded() runs the dialog
    // modally and a set flag would make it ignore its buttons.
    BusyFlag = 0;
    loaded(copied);
}

void BasicCodeEditor::save()
{
    // Rights are checked only when editing; adding goes on without CanUpdate.
    if (!pboolAdd && !CanUpdate(kBasicCodeScreen))
        return;
    if (!CheckRequiredText(m_name, typeName()))
        return;
    const QString type = typeCode().trimmed();
    // A row without its type would be lost to every list.
    if (type.isEmpty())
        return;
    const QString name = m_name->text().trimmed();
    const QString code = recordCode().trimmed();
    PositionalArgs<BasicCodeSameNameArg::Index> same;
    same[BasicCodeSameNameArg::Type] = type;
    same[BasicCodeSameNameArg::Name] = name;
    // When editing, the row's own code is excluded, so keeping the name unchanged does not count
    // as a duplicate.
    if (!pboolAdd && !code.isEmpty())
        same[BasicCodeSameNameArg::Excluded] = code;
    SaveNamedRecord(QStringLiteral("sR_BasicCode_SameName"), same.list(), duplicateQuestion(),
                    [this](bool nameFree) { return writeRow(nameFree); }, QStringLiteral("기초코드"), typeName(), kListName,
                    m_refreshTargets);
}

bool BasicCodeEditor::writeRow(bool nameFree)
{
    try {
        DbCommand.Clear();
        // Insert when adding, update when editing; only the update names the row by @BasicCd.
        DbCommand.CommandText = pboolAdd ? QStringLiteral("sI_BasicCode") : QStringLiteral("sU_BasicCode");
        if (!pboolAdd)
            DbCommand.Append(QStringLiteral("@BasicCd"), DbType::Char, ParamDir::Input, 10, ArgText(recordCode()));
        DbCommand.Append(QStringLiteral("@BasicType"), DbType::Char, ParamDir::Input, 2, ArgText(typeCode()));
        DbCommand.Append(QStringLiteral("@Value1"), DbType::VarChar, ParamDir::Input, kNameBytes,
                         ArgText(m_name->text()));
        DbCommand.Append(QStringLiteral("@Value2"), DbType::VarChar, ParamDir::Input, kRemarkBytes,
                         ArgText(m_remark->text()));
        DbCommand.Append(QStringLiteral("@IsUse"), DbType::Char, ParamDir::Input, 1,
                         OptUseType[Use::InUse]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
        const QString order = m_order->text().trimmed();
        // In amount mode the typed order is reformatted through FormatAmountText; otherwise it is
        // sent as typed.
        const QVariant orderKey = m_orderAsAmount ? QVariant(FormatAmountText(order, QString())) : QVariant(order);
        DbCommand.Append(QStringLiteral("@OrderKey"), DbType::Integer, ParamDir::Input, 0,
                         order.isEmpty() ? QVariant() : orderKey);
        DbCommand.Append(QStringLiteral("@BASIC_AGENTID"), DbType::Char, ParamDir::Input, 6,
                         ArgText(CurrentAgentId));
        DbCommand.Append(QStringLiteral("@AdminID"), DbType::Char, ParamDir::Input, 10, ArgText(CurrentAdminId));
        // The extra same-name flag is added only to an insert, and only when nameFree is true.
        if (pboolAdd && nameFree)
            DbCommand.Append(kSameNameParam, DbType::Char, ParamDir::InputOutput, 1, QStringLiteral("0"));
        return DbCommand.Execute();
    } catch (const DbException &e) {
        // A database error is shown here and reported to SaveNamedRecord as a failed write.
        DbShowError(e.error());
        return false;
    }
}

// ---------------------------------------------------------------- dlgUpdateBasicCode

dlgUpdateBasicCode::dlgUpdateBasicCode(QWidget *parent)
    : BasicCodeEditor(parent)
{
    setWindowTitle(kDesignCaption);
    // The order goes as an amount text, and a pFrm naming the picker refreshes it after a save.
    m_orderAsAmount = true;
    m_refreshTargets = {kPickerName};
    buildLayout();
    // The order box takes 3 bytes here and 4 in dlgUpdateBasicCd.
    wireBoxes(txtUpdate[Box::Name], txtUpdate[Box::Remark], txtUpdate[Box::Order], 3);
    // The focus colour covers Name to Order only; Code and Type are read only and never take
    // focus.
    for (int i = Box::Name; i <= Box::Order; ++i)
        InstallFocusColour(txtUpdate[size_t(i)], PLtxtBack[size_t(i)]);
}

void dlgUpdateBasicCode::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    PlRentKey = headerPanel(this, root);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(10, 8, 10, 4);
    grid->setHorizontalSpacing(6);
    for (size_t i = 0; i < txtUpdate.size(); ++i) {
        txtUpdate[i] = new QLineEdit(this);
        PLtxtBack[i] = MakeTextPanel(txtUpdate[i], this);
    }
    // The placeholder stays until copyRow writes a real code. On a new record recordCode returns
    // it, but writeRow and save send no code when adding.
    txtUpdate[Box::Code]->setText(QStringLiteral("자동생성"));
    makeReadOnly(txtUpdate[Box::Code]);
    makeReadOnly(txtUpdate[Box::Type]);

    LblTitle[Title::Number] = MakeTitleLabel(QStringLiteral("번    호"), this);
    Label2[TypeTitle::Category] = MakeTitleLabel(QStringLiteral("코드분류"), this);
    Label2[TypeTitle::TypeName] = MakeTitleLabel(QStringLiteral("기초코드"), this);
    LblTitle[Title::Remark] = MakeTitleLabel(QStringLiteral("메모사항"), this);
    LblTitle[Title::InUse] = MakeTitleLabel(QStringLiteral("사용여부"), this);
    LblTitle[Title::Order] = MakeTitleLabel(QStringLiteral("정렬순서"), this);
    Label4[Mark::Category] = marker(this);
    Label4[Mark::Name] = marker(this);

    int row = 0;
    // Grid columns: 0 the required mark (when there is one), 1 the caption, 2 the field. Each call
    // moves to the next row.
    const auto addRow = [&](QLabel *mark, QLabel *title, QWidget *field) {
        if (mark)
            grid->addWidget(mark, row, 0);
        grid->addWidget(title, row, 1);
        grid->addWidget(field, row, 2);
        ++row;
    };
    addRow(nullptr, LblTitle[Title::Number], PLtxtBack[Box::Code]);
    addRow(Label4[Mark::Category], Label2[TypeTitle::Category], PLtxtBack[Box::Type]);
    addRow(Label4[Mark::Name], Label2[TypeTitle::TypeName], PLtxtBack[Box::Name]);
    addRow(nullptr, LblTitle[Title::Remark], PLtxtBack[Box::Remark]);
    auto *options = new QWidget(this);
    auto *optionRow = new QHBoxLayout(options);
    optionRow->setContentsMargins(2, 0, 0, 0);
    OptUseType = useOptions(options, QStringLiteral(" 사용"), optionRow);
    addRow(nullptr, LblTitle[Title::InUse], options);
    // The order box is kept narrow and pushed left by the stretch after it.
    txtUpdate[Box::Order]->setMaximumWidth(80);
    PLtxtBack[Box::Order]->setMaximumWidth(90);
    auto *orderField = new QWidget(this);
    auto *orderRow = new QHBoxLayout(orderField);
    orderRow->setContentsMargins(0, 0, 0, 0);
    orderRow->addWidget(PLtxtBack[Box::Order]);
    orderRow->addStretch(1);
    addRow(nullptr, LblTitle[Title::Order], orderField);
    grid->setColumnStretch(2, 1);
    root->addLayout(grid);

    Label4[Mark::Legend] = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    Label4[Mark::Legend]->setContentsMargins(12, 0, 0, 4);
    Label4[Mark::Legend]->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    root->addWidget(Label4[Mark::Legend]);
    Panel18 = bottomBar(this, LblRegDt, BtnFunc);
    root->addWidget(Panel18);
    resize(500, 330);
}

QString dlgUpdateBasicCode::typeCode() const
{
    // The type code comes from the Type box's "Tag" property, set by the opener or by copyRow; the
    // box's text shows only its name.
    return txtUpdate[Box::Type]->property("Tag").toString();
}

QString dlgUpdateBasicCode::typeName() const
{
    return Label2[TypeTitle::TypeName]->text();
}

QString dlgUpdateBasicCode::recordCode() const
{
    return txtUpdate[Box::Code]->text();
}

void dlgUpdateBasicCode::copyRow(const Recordset &row)
{
    txtUpdate[Box::Code]->setText(row.Text(QStringLiteral("BasicCd")).trimmed());
    txtUpdate[Box::Type]->setProperty("Tag", row.Text(QStringLiteral("BasicType")).trimmed());
    // The Type box shows the type name from the caption label, not from the row.
    txtUpdate[Box::Type]->setText(Label2[TypeTitle::TypeName]->text());
    txtUpdate[Box::Name]->setText(row.Text(QStringLiteral("Value1")).trimmed());
    txtUpdate[Box::Remark]->setText(row.Text(QStringLiteral("Value2")).trimmed());
    txtUpdate[Box::Order]->setText(row.Text(QStringLiteral("OrderKey")).trimmed());
    // After a load the title and header read "<type name> 수정" and "<type name>".
    setWindowTitle(Label2[TypeTitle::TypeName]->text() + QStringLiteral(" 수정"));
    PlRentKey->setText(QLatin1Char(' ') + Label2[TypeTitle::TypeName]->text());
}

QString dlgUpdateBasicCode::duplicateQuestion() const
{
    return QStringLiteral("이미 등록된 동일한 ") + typeName()
           + QStringLiteral("이 있습니다. 그래도 등록을 계속하시겠습니까?");
}

void dlgUpdateBasicCode::loaded(bool copied)
{
    // Runs the editor modally only when the row was copied, so a failed load never shows the
    // dialog.
    if (copied)
        exec();
}

// ---------------------------------------------------------------- dlgUpdateBasicCd

dlgUpdateBasicCd::dlgUpdateBasicCd(QWidget *parent)
    : BasicCodeEditor(parent)
{
    setWindowTitle(kDesignCaption);
    buildLayout();
    // All three boxes take input, so each gets the focus colour.
    wireBoxes(txtUpdate[Box::Name], txtUpdate[Box::Remark], txtUpdate[Box::Order], 4);
    for (size_t i = 0; i < txtUpdate.size(); ++i)
        InstallFocusColour(txtUpdate[i], PLtxtBack[i]);
}

void dlgUpdateBasicCd::buildLayout()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    lblKey = headerPanel(this, root);

    for (size_t i = 0; i < txtUpdate.size(); ++i) {
        txtUpdate[i] = new QLineEdit(this);
        PLtxtBack[i] = MakeTextPanel(txtUpdate[i], this);
    }
    LblTitle[Title::TypeName] = MakeTitleLabel(QStringLiteral("기초코드"), this);
    Panel3[Row::RemarkTitle] = MakeTitleLabel(QStringLiteral("비고사항"), this);
    Panel3[Row::InUseTitle] = MakeTitleLabel(QStringLiteral("사용여부"), this);
    Panel3[Row::OrderTitle] = MakeTitleLabel(QStringLiteral("정렬순서"), this);

    // Each caption is followed by the frame that holds its input.
    const auto frameOf = [this](int index, QWidget *content, bool stretch) {
        auto *frame = new QFrame(this);
        auto *l = new QHBoxLayout(frame);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(content, stretch ? 1 : 0);
        if (!stretch)
            l->addStretch(1);
        Panel3[size_t(index)] = frame;
        return frame;
    };
    auto *options = new QWidget(this);
    auto *optionRow = new QHBoxLayout(options);
    optionRow->setContentsMargins(2, 0, 0, 0);
    OptUseType = useOptions(options, QStringLiteral(" 사 용"), optionRow);
    txtUpdate[Box::Order]->setMaximumWidth(80);
    PLtxtBack[Box::Order]->setMaximumWidth(90);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(10, 8, 10, 4);
    grid->setHorizontalSpacing(6);
    const std::pair<QWidget *, QWidget *> rows[] = {
        {LblTitle[Title::TypeName], frameOf(Row::NameFrame, PLtxtBack[Box::Name], true)},
        {Panel3[Row::RemarkTitle], frameOf(Row::RemarkFrame, PLtxtBack[Box::Remark], true)},
        {Panel3[Row::InUseTitle], frameOf(Row::InUseFrame, options, true)},
        {Panel3[Row::OrderTitle], frameOf(Row::OrderFrame, PLtxtBack[Box::Order], false)},
    };
    int row = 0;
    // Caption in column 0, frame in column 1, one row per pair, in the order listed.
    for (const auto &[title, field] : rows) {
        grid->addWidget(title, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
    }
    grid->setColumnStretch(1, 1);
    root->addLayout(grid);

    Label4[Mark::Legend] = new QLabel(QStringLiteral("(※) : 필수항목"), this);
    Label4[Mark::Legend]->setContentsMargins(12, 0, 0, 4);
    Label4[Mark::Legend]->setStyleSheet(QStringLiteral("QLabel { color: rgb(200, 0, 0); }"));
    root->addWidget(Label4[Mark::Legend]);
    Panel18 = bottomBar(this, LblRegDt, BtnFunc);
    root->addWidget(Panel18);
    resize(480, 270);
}

QString dlgUpdateBasicCd::typeCode() const
{
    return pBasicType;
}

QString dlgUpdateBasicCd::typeName() const
{
    return LblTitle[Title::TypeName]->text();
}

QString dlgUpdateBasicCd::recordCode() const
{
    // The code lives in the name box's tag. On a new record it has not been set, and save and
    // writeRow send no code when adding.
    return txtUpdate[Box::Name]->property("Tag").toString();
}

void dlgUpdateBasicCd::copyRow(const Recordset &row)
{
    const QString type = row.Text(QStringLiteral("BasicType")).trimmed();
    // The type goes into both lblKey's tag and pBasicType; typeCode reads pBasicType when saving.
    lblKey->setProperty("Tag", type);
    pBasicType = type;
    txtUpdate[Box::Name]->setProperty("Tag", row.Text(QStringLiteral("BasicCd")).trimmed());
    txtUpdate[Box::Name]->setText(row.Text(QStringLiteral("Value1")).trimmed());
    txtUpdate[Box::Remark]->setText(row.Text(QStringLiteral("Value2")).trimmed());
    txtUpdate[Box::Order]->setText(row.Text(QStringLiteral("OrderKey")).trimmed());
}

QString dlgUpdateBasicCd::duplicateQuestion() const
{
    return QStringLiteral("이미 등록된 동일한 기초코드가 있습니다. 그래도 등록을 계속하시겠습니까?");
}

void dlgUpdateBasicCd::closeEvent(QCloseEvent *event)
{
    // pFrm is cleared as the dialog closes, so a later use of this instance does not keep the old
    // opener's name.
    pFrm.clear();
    BasicCodeEditor::closeEvent(event);
}
