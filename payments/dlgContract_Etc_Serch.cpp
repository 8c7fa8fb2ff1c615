#include "dlgContract_Etc_Serch.h"

dlgContract_Etc_Serch::dlgContract_Etc_Serch(QWidget *parent)
    : SearchPanel(kEtcSearchPanel,
                  {QStringLiteral("frmContract_Payment"), QStringLiteral("frmContract_Payment_Status"),
                   QStringLiteral("frmContract_Status"), QStringLiteral("frmTOTAl_DT"), QStringLiteral("frmTOTAl_CODE")},
                  parent)
{
    // After the staff lookup the focus has nowhere further to go.
    BuildChannelSection(Box::Staff);
    FinishLayout();
    resize(460, sizeHint().height());
}
