#pragma once

#include <QList>
#include <QString>

#include <optional>

class SpreadGrid;

// A list window whose columns the column view dialog lists and whose saved
// column view it applies. Lists implement it beside their QWidget; the dialog
// finds them by name in the window registry.
class ColumnViewTarget {
public:
    virtual ~ColumnViewTarget() = default;
    // The list's grid (row 0 holds the headings the dialog shows).
    virtual SpreadGrid *ViewGrid() = 0;
    // Applies the list's VIEW string of ZerAvav.ini to its grid (as kept by
    // KeptColumnView).
    virtual void UseColView() = 0;
    // Reads the list's VIEW string from ZerAvav.ini again and applies it:
    // the column view dialog calls it after saving.
    void ReloadColumnView();

protected:
    // The list's VIEW string under key, read from ZerAvav.ini the first time
    // and kept, so that laying the grid out again for every search reads no
    // file; ReloadColumnView reads it again.
    const QString &KeptColumnView(const QString &key);

private:
    std::optional<QString> m_columnView;
};

// The dialog's view modes (its nType).
namespace ColumnViewMode {
constexpr int Intake = 0;       // frmContract_Setp1, Contract1
constexpr int Contract = 1;     // frmContract_Setp2, Contract2
constexpr int WashSchedule = 2; // frmContract_Setp4, Contract3
constexpr int ProgressNote = 3; // frmContract_DayReport, Contract4
constexpr int Customer = 4;     // frmCustomer, Cust
constexpr int Company = 5;      // frmCompany, Corp
} // namespace ColumnViewMode

struct ColumnViewModeInfo {
    const char *window; // the list's registered name
    const char *key;    // its key in section VIEW
    bool apply;         // the dialog calls the list's UseColView after saving
};

// The mode's list and key; nullptr for a value that is no mode.
const ColumnViewModeInfo *ColumnViewModeOf(int nType);

inline const QString kColumnViewSection = QStringLiteral("VIEW");
constexpr int kColumnViewBoxes = 63;

// The trimmed VIEW string under key; "" when ZerAvav.ini or the key is missing.
QString ReadColumnView(const QString &key);

// Shows or hides columns 1 to MaxCols of grid by view: character c "0" hides
// column c, any other character or none (a short string) shows it. An empty
// view changes nothing; the columns in keep are left as they are.
void ApplyColumnView(SpreadGrid *grid, const QString &view, const QList<int> &keep = {});
