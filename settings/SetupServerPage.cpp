/*
 * Builds the cost accounting page, whose one field is the market interest rate, right-aligned with
 * a percent sign. The page moves that value between the box and the Setup row's TAX_RATE column:
 * the loader fills the box from the stored row, and the collector adds the trimmed text, or NULL
 * when blank, to the save list.
 */
#include "dlgSetup.h"

#include "Db.h"
#include "Input.h"
#include "SetupPage.h"
#include "SetupStore.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace SetupPage;

// The cost accounting page: the market interest rate.
void dlgSetup::buildServerPage(QWidget *area)
{
    Page p(area, u8("회계원가"), u8("회계원가"));
    PLServer = p.panel;
    txtServerPath = new QLineEdit(p.panel);
    txtServerPath->setMaxLength(200);
    txtServerPath->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtServerPath->setFixedWidth(80);
    auto *row = new QWidget(p.panel);
    auto *l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(txtServerPath);
    l->addWidget(new QLabel(QStringLiteral("%"), row));
    l->addStretch();
    p.field(caption(u8("시장 이자율"), p.panel), row);
    p.notes({"※ 회계원가 산출시 반영되는 지표입니다.", "※ 각 계약건별 시장 이자율은 해당 계약에서 수정 가능합니다.",
             "※ 네트워크 검색 : 현재 사용 PC가 서버가 아닌 사용자가", "되어 서버가 공유해준 폴더를 설정하시면 됩니다.",
             "※ 경로명을 \\\\컴퓨터이름\\공유 폴더명 형식으로 지정"});
    p.finish();
}

void dlgSetup::installServerRules()
{
    // onEnter zeroes the key before calling the empty action, so Enter is still swallowed rather
    // than passed on.
    onEnter(txtServerPath, false, [] {}); // Enter does nothing here
}

void dlgSetup::loadServerPage(const Recordset &row)
{
    txtServerPath->setText(storedText(row, "TAX_RATE"));
}

void dlgSetup::collectServerPage(std::vector<SetupValue> &save) const
{
    addColumn(save, QStringLiteral("TAX_RATE"), SetupText(txtServerPath->text()));
}
