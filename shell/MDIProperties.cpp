/*
 * Reads style sheet skins from folders and Qt's desktop styles, keeps the chosen skin and its
 * apply options in one process-wide state, and applies that skin to the main window. The
 * MDIProperties dialog lists the skins and drives that state. parseSkin splits a .qss file at its
 * marker comments into a frame part and named scheme and size parts. SkinDescriptions turns each
 * file into one entry per scheme and size pair, whose iniFile is "scheme|size". LoadSkin stores a
 * path and iniFile, marks the state loaded and calls applyLoadedSkin, which either switches the
 * QStyle for a "style:" path or builds the sheet through SkinStyleSheet; SetSkinApplyOptions
 * reapplies only after a first LoadSkin.
 */
#include "MDIProperties.h"

#include "InstallSettings.h"
#include "MDIForm1.h"
#include "Paths.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace {
const QString kDefaultScheme = QStringLiteral("기본");
const QString kDefaultSize = QStringLiteral("보통");
// Joins a scheme and a size into an iniFile; the marker pattern forbids '|' in names, so splitting
// at the first '|' always recovers both halves.
const QChar kEntrySeparator = QLatin1Char('|');

// rules holds every unmarked line after this part's marker up to the next scheme or size marker,
// each ending in a newline.
struct SkinPart {
    QString name;
    QString rules;
};

// frame collects the unmarked lines before the first scheme or size marker; skin markers neither
// end nor start a part.
struct ParsedSkin {
    QString name;
    QString frame;
    QVector<SkinPart> schemes;
    QVector<SkinPart> sizes;
};

// A file that cannot be opened returns an empty skin with no name and no parts, so its description
// has an empty name and no entries.
ParsedSkin parseSkin(const QString &path)
{
    static const QRegularExpression marker(QStringLiteral("^\\s*/\\*\\s*(skin|scheme|size)\\s*:\\s*([^|*]+?)\\s*\\*/\\s*$"));
    ParsedSkin skin;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return skin;
    // Points at the string that receives unmarked lines; it moves to each new part as its marker
    // is read.
    QString *current = &skin.frame;
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = marker.match(line);
        if (!m.hasMatch()) {
            *current += line + QLatin1Char('\n');
            continue;
        }
        const QString kind = m.captured(1);
        const QString name = m.captured(2);
        if (kind == QLatin1String("skin")) {
            // Only the first skin marker names the skin; later ones are dropped.
            if (skin.name.isEmpty())
                skin.name = name;
            continue;
        }
        QVector<SkinPart> &parts = kind == QLatin1String("scheme") ? skin.schemes : skin.sizes;
        parts.push_back(SkinPart{name, {}});
        // current is taken again right after push_back, because growing the vector can move its
        // elements; the other vector's elements are untouched by this push.
        current = &parts.back().rules;
    }
    // Fallback name, e.g. "blue.dark.qss" gives "blue.dark".
    if (skin.name.isEmpty())
        skin.name = QFileInfo(path).completeBaseName();
    // A file with no scheme or size markers still gets one default scheme and one default size
    // with empty rules, so it yields exactly one entry.
    if (skin.schemes.isEmpty())
        skin.schemes.push_back(SkinPart{kDefaultScheme, {}});
    if (skin.sizes.isEmpty())
        skin.sizes.push_back(SkinPart{kDefaultSize, {}});
    return skin;
}

// The first part with that exact name wins; an unknown name yields an empty string, adding nothing
// to the sheet.
QString partRules(const QVector<SkinPart> &parts, const QString &name)
{
    for (const SkinPart &p : parts)
        if (p.name == name)
            return p.rules;
    return {};
}

// A path starting with kStylePrefix names a desktop style, not a file; options start with all
// three parts on.
struct SkinState {
    QString path;
    QString iniFile;
    int options = SkinApply::Metrics | SkinApply::Frame | SkinApply::Colors;
    // Stays false until the first LoadSkin, so option changes before then are only stored.
    bool loaded = false;
};

// Function-local static: created on first use and shared by the dialog and the free functions.
SkinState &skinState()
{
    static SkinState s;
    return s;
}

const QString kStylePrefix = QStringLiteral("style:");

// A desktop style replaces the program's style; any other skin brings the
// style the program started with back.
void applyDesktopStyle(const QString &key)
{
    // Captured once, on the first call, before this function has changed the style; an empty key
    // later brings it back.
    static const QString startStyle = QApplication::style() ? QApplication::style()->name() : QString();
    const QString wanted = key.isEmpty() ? startStyle : key;
    // Does nothing without a target or a current style, or when the current style already has that
    // name, compared case-insensitively.
    if (wanted.isEmpty() || !QApplication::style()
        || QApplication::style()->name().compare(wanted, Qt::CaseInsensitive) == 0)
        return;
    // An unknown key makes create return null and the style stays as it is.
    if (QStyle *style = QStyleFactory::create(wanted))
        QApplication::setStyle(style);
}

// For "style:Fusion" the QStyle becomes Fusion and the main window's sheet is cleared; for a file
// path the start style returns and the built sheet is set. Without a window from instance(false)
// only the QStyle changes.
void applyLoadedSkin()
{
    const SkinState &s = skinState();
    const bool desktop = s.path.startsWith(kStylePrefix);
    applyDesktopStyle(desktop ? s.path.mid(kStylePrefix.size()) : QString());
    if (MDIForm1 *main = MDIForm1::instance(false))
        main->setSkin(desktop ? QString() : SkinStyleSheet(s.path, s.iniFile, s.options));
}
} // namespace

// An empty or missing folder gives an empty list. Entries are the cross product of schemes and
// sizes in file order, e.g. 2 schemes and 3 sizes give 6 entries, so any scheme and size shown
// together for one skin have an entry.
QVector<SkinDescription> SkinDescriptions(const QString &folder, bool subfolders)
{
    QVector<SkinDescription> out;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return out;
    // Only plain files matching *.qss, sorted by name; QDir also reads the ":/" resource folder.
    for (const QFileInfo &file : dir.entryInfoList({QStringLiteral("*.qss")}, QDir::Files, QDir::Name)) {
        const ParsedSkin skin = parseSkin(file.filePath());
        SkinDescription d{skin.name, file.filePath(), {}};
        for (const SkinPart &scheme : skin.schemes)
            for (const SkinPart &size : skin.sizes)
                d.entries.push_back(SkinIniEntry{scheme.name, size.name, scheme.name + kEntrySeparator + size.name});
        out.push_back(d);
    }
    // Recursion passes true, so every nesting level is searched, each folder's files before its
    // subfolders'.
    if (subfolders)
        for (const QFileInfo &sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            out += SkinDescriptions(sub.filePath(), true);
    return out;
}

QString BuiltInSkinFolder()
{
    return QStringLiteral(":/styles/skins");
}

QString ProgramSkinFolder()
{
    return ProgramPath(QStringLiteral("Styles"));
}

QString SystemThemeFolder()
{
    return InstallSetting(QStringLiteral("Skin"), QStringLiteral("SystemThemes"), QStringLiteral("/usr/share/themes"));
}

// Each style key becomes one skin with a single default entry; its path is the prefix plus the
// key, so SkinStyleSheet gives it no sheet.
QVector<SkinDescription> DesktopStyleDescriptions()
{
    QVector<SkinDescription> out;
    for (const QString &key : QStyleFactory::keys())
        out.push_back(SkinDescription{key, kStylePrefix + key,
                                      {SkinIniEntry{kDefaultScheme, kDefaultSize,
                                                    kDefaultScheme + kEntrySeparator + kDefaultSize}}});
    return out;
}

// Reads the file again on every call. "Dark|Large" gives scheme "Dark" and size "Large"; an
// iniFile without '|' is all scheme with an empty size, which matches no size part, since marker
// names have at least one character. Parts are joined in the order frame, colours, font sizes.
QString SkinStyleSheet(const QString &path, const QString &iniFile, int options)
{
    if (path.isEmpty() || path.startsWith(kStylePrefix))
        return {};
    const ParsedSkin skin = parseSkin(path);
    const qsizetype cut = iniFile.indexOf(kEntrySeparator);
    const QString scheme = cut < 0 ? iniFile : iniFile.left(cut);
    const QString size = cut < 0 ? QString() : iniFile.mid(cut + 1);
    QString sheet;
    if (options & SkinApply::Frame)
        sheet += skin.frame;
    if (options & SkinApply::Colors)
        sheet += partRules(skin.schemes, scheme);
    if (options & SkinApply::Metrics)
        sheet += partRules(skin.sizes, size);
    return sheet.trimmed();
}

int SkinApplyOptions()
{
    return skinState().options;
}

// The new options are applied only when a skin has been loaded.
void SetSkinApplyOptions(int options)
{
    skinState().options = options;
    if (skinState().loaded)
        applyLoadedSkin();
}

// LoadSkin with an empty path restores the start style and clears the window's sheet.
void LoadSkin(const QString &path, const QString &iniFile)
{
    SkinState &s = skinState();
    s.path = path;
    s.iniFile = iniFile;
    s.loaded = true;
    applyLoadedSkin();
}

MDIProperties::MDIProperties(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("MDIProperties"));
    // The dialog deletes itself when closed, so each opening builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("화면설정"));
    buildLayout();
    // Fills the list with the program's skins, matching the checked radio button.
    optLocalSkins_Click();
}

void MDIProperties::buildLayout()
{
    optLocalSkins = new QRadioButton(QStringLiteral(" 기본 테마"));
    optSystemSkins = new QRadioButton(QStringLiteral("윈도우 테마"));
    optLocalSkins->setChecked(true);
    auto *folders = new QHBoxLayout;
    folders->addWidget(optLocalSkins);
    folders->addWidget(optSystemSkins);
    folders->addStretch(1);

    lstSkins = new QListWidget;
    lstSkins->setMinimumSize(230, 150);

    lblColorScheme = new QLabel(QStringLiteral("색상타입 :"));
    cboColorScheme = new QComboBox;
    lblFontSize = new QLabel(QStringLiteral("글자크기 : "));
    cboFontSize = new QComboBox;
    auto *choices = new QGridLayout;
    choices->addWidget(lblColorScheme, 0, 0);
    choices->addWidget(cboColorScheme, 0, 1);
    choices->addWidget(lblFontSize, 1, 0);
    choices->addWidget(cboFontSize, 1, 1);
    choices->setColumnStretch(1, 1);

    frmOptions = new QGroupBox(QStringLiteral("테마 옵션"));
    chkApplyMetrics = new QCheckBox(QStringLiteral("글자 테마"));
    chkApplyColors = new QCheckBox(QStringLiteral("색상 테마"));
    chkApplyFrameSkin = new QCheckBox(QStringLiteral("테투리 테마"));
    auto *options = new QHBoxLayout(frmOptions);
    options->addWidget(chkApplyMetrics);
    options->addWidget(chkApplyColors);
    options->addWidget(chkApplyFrameSkin);
    // The check boxes start from the shared options, so a new dialog shows what is in force.
    const int flags = SkinApplyOptions();
    chkApplyMetrics->setChecked(flags & SkinApply::Metrics);
    chkApplyColors->setChecked(flags & SkinApply::Colors);
    chkApplyFrameSkin->setChecked(flags & SkinApply::Frame);
    // The font size choice only matters while font sizes are applied; chkApply_Click keeps this in
    // step.
    cboFontSize->setEnabled(chkApplyMetrics->isChecked());

    auto *layout = new QVBoxLayout(this);
    // Fixed, yet following the font sizes a skin sets.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(folders);
    layout->addWidget(lstSkins, 1);
    layout->addLayout(choices);
    layout->addWidget(frmOptions);

    connect(optLocalSkins, &QRadioButton::clicked, this, &MDIProperties::optLocalSkins_Click);
    connect(optSystemSkins, &QRadioButton::clicked, this, &MDIProperties::optSystemSkins_Click);
    connect(lstSkins, &QListWidget::itemClicked, this, &MDIProperties::lstSkins_Click);
    // currentRowChanged also fires on clear() and other programmatic changes; the focus test
    // limits it to the user's own navigation.
    connect(lstSkins, &QListWidget::currentRowChanged, this, [this] {
        // The keyboard chooses too.
        if (lstSkins->hasFocus())
            lstSkins_Click();
    });
    // These also fire while lstSkins_Click clears and refills the combos; ApplySkin's guards skip
    // the states with no selection.
    connect(cboColorScheme, &QComboBox::currentIndexChanged, this, &MDIProperties::ApplySkin);
    connect(cboFontSize, &QComboBox::currentIndexChanged, this, &MDIProperties::ApplySkin);
    connect(chkApplyMetrics, &QCheckBox::clicked, this, [this] { chkApply_Click(chkApplyMetrics, SkinApply::Metrics); });
    connect(chkApplyColors, &QCheckBox::clicked, this, [this] { chkApply_Click(chkApplyColors, SkinApply::Colors); });
    connect(chkApplyFrameSkin, &QCheckBox::clicked, this,
            [this] { chkApply_Click(chkApplyFrameSkin, SkinApply::Frame); });
}

// Descriptions is replaced together with the list, so a list row is always the index of its
// description.
void MDIProperties::showFolder(const QVector<SkinDescription> &descriptions)
{
    lstSkins->clear();
    cboColorScheme->clear();
    cboFontSize->clear();
    Descriptions = descriptions;
    for (const SkinDescription &d : Descriptions)
        lstSkins->addItem(d.name);
}

void MDIProperties::optLocalSkins_Click()
{
    // Built-in skins first, then the Styles folder's, neither searched in subfolders.
    showFolder(SkinDescriptions(BuiltInSkinFolder(), false) + SkinDescriptions(ProgramSkinFolder(), false));
}

void MDIProperties::optSystemSkins_Click()
{
    // Desktop styles first, then the theme folder's skins, its subfolders included.
    showFolder(DesktopStyleDescriptions() + SkinDescriptions(SystemThemeFolder(), true));
}

// A row outside Descriptions leaves the combos as they were and only resets their selection.
void MDIProperties::lstSkins_Click()
{
    const int row = lstSkins->currentRow();
    if (row >= 0 && row < Descriptions.size()) {
        const SkinDescription d = Descriptions.at(row);
        cboColorScheme->clear();
        cboFontSize->clear();
        for (const SkinIniEntry &e : d.entries)
            AddIniFile(e);
    }
    // A skin without schemes or sizes leaves the combos empty: ApplySkin
    // then keeps the skin that is on.
    cboColorScheme->setCurrentIndex(cboColorScheme->count() > 0 ? 0 : -1);
    cboFontSize->setCurrentIndex(cboFontSize->count() > 0 ? 0 : -1);
    ApplySkin();
}

// Each combo keeps distinct names: entries (A,S), (A,L), (B,S) give schemes A, B and sizes S, L.
void MDIProperties::AddIniFile(const SkinIniEntry &IniFile)
{
    if (cboColorScheme->findText(IniFile.colorScheme, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        cboColorScheme->addItem(IniFile.colorScheme);
    if (cboFontSize->findText(IniFile.fontSize, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        cboFontSize->addItem(IniFile.fontSize);
}

// Nothing happens until a skin and both a scheme and a size are chosen. The entry whose scheme and
// size equal the combo texts is loaded; with none, an empty skin is loaded, returning the start
// style and no sheet.
void MDIProperties::ApplySkin()
{
    const int row = lstSkins->currentRow();
    if (row < 0 || row >= Descriptions.size() || cboColorScheme->currentIndex() < 0
        || cboFontSize->currentIndex() < 0)
        return;
    const SkinDescription &d = Descriptions.at(row);
    bool matched = false;
    for (const SkinIniEntry &e : d.entries) {
        if (e.colorScheme == cboColorScheme->currentText() && e.fontSize == cboFontSize->currentText()) {
            LoadSkin(d.path, e.iniFile);
            matched = true;
        }
    }
    if (!matched)
        LoadSkin(QString(), QString());
}

// Sets or clears one bit: with flags 7 and Colors unchecked, 7 & ~4 gives 3.
void MDIProperties::chkApply_Click(QCheckBox *box, int flag)
{
    int flags = SkinApplyOptions();
    if (box->isChecked())
        flags |= flag;
    else
        flags &= ~flag;
    SetSkinApplyOptions(flags);
    if (box == chkApplyMetrics)
        cboFontSize->setEnabled(box->isChecked());
}
