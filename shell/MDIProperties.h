#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QRadioButton;

// The main window's skin engine. A skin is a style sheet file whose marker
// comments name it and split it into parts:
//   /* skin: 블루 */     the display name (else the file's base name)
//   rules before the first scheme or size marker: the window frame
//   /* scheme: 기본 */  the colours of one colour scheme
//   /* size: 크게 */    the font sizes of one font size
// Each pair of a colour scheme and a font size is one of the skin's entries.
struct SkinIniEntry {
    QString colorScheme;
    QString fontSize;
    QString iniFile; // "scheme|size": what LoadSkin takes
};

struct SkinDescription {
    QString name;
    QString path;
    QVector<SkinIniEntry> entries;
};

// Apply options: which parts of a skin are applied.
namespace SkinApply {
constexpr int Metrics = 1; // font sizes
constexpr int Frame = 2;   // window frame
constexpr int Colors = 4;  // colours
} // namespace SkinApply

// The skins (*.qss) of a folder, sorted by file name, with its subfolders'
// after them when asked.
QVector<SkinDescription> SkinDescriptions(const QString &folder, bool subfolders);
// The program's own skins: the built-in ones, then those of the workstation's
// Styles folder. The system's themes: the folder of installation setting
// [Skin] SystemThemes, subfolders included.
QString BuiltInSkinFolder();
QString ProgramSkinFolder();
QString SystemThemeFolder();
// The desktop styles Qt offers on this machine (QStyleFactory), each a skin of
// one entry that switches the application's style.
QVector<SkinDescription> DesktopStyleDescriptions();

// The style sheet of a skin entry with the parts that options select; empty
// for an empty path (no skin: the platform's own look).
QString SkinStyleSheet(const QString &path, const QString &iniFile, int options);

int SkinApplyOptions();
// Sets the options and applies the loaded skin again with them.
void SetSkinApplyOptions(int options);
// Loads a skin into the running main window.
void LoadSkin(const QString &path, const QString &iniFile);

// The skin dialog: a skin of the program's or the system's, one of its colour
// schemes and font sizes, and which parts to apply; each change shows at once.
class MDIProperties : public QDialog {
    Q_OBJECT
public:
    explicit MDIProperties(QWidget *parent = nullptr);

    QVector<SkinDescription> Descriptions;
    void ApplySkin();
    void AddIniFile(const SkinIniEntry &IniFile);

    void optLocalSkins_Click();
    void optSystemSkins_Click();
    void lstSkins_Click();
    void chkApply_Click(QCheckBox *box, int flag);

    QRadioButton *optLocalSkins = nullptr;
    QRadioButton *optSystemSkins = nullptr;
    QListWidget *lstSkins = nullptr;
    QLabel *lblColorScheme = nullptr;
    QComboBox *cboColorScheme = nullptr;
    QLabel *lblFontSize = nullptr;
    QComboBox *cboFontSize = nullptr;
    QGroupBox *frmOptions = nullptr;
    QCheckBox *chkApplyMetrics = nullptr;
    QCheckBox *chkApplyColors = nullptr;
    QCheckBox *chkApplyFrameSkin = nullptr;

private:
    void buildLayout();
    void showFolder(const QVector<SkinDescription> &descriptions);
};
