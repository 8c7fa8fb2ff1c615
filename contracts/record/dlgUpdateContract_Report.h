#pragma once

#include "RecordDialog.h"

#include <array>

class QPushButton;

inline const QString kReportDialog = QStringLiteral("dlgUpdateContract_Report");

// Enters a progress note of a contract, or shows a saved one: txtUpdate 0
// contract number, 1 date (calendar), 2 report type (basic code type "26",
// code in "Tag"), 3 text, 4 the attached file's local path. A file is sent
// to the file server before the note is written, and the note records it
// only when it arrived there.
class dlgUpdateContract_Report : public RecordDialog {
    Q_OBJECT
public:
    explicit dlgUpdateContract_Report(QWidget *parent = nullptr);

    int DoModal();
    // Loads the note and shows it modally, read only (no save).
    void Sp_GetContract_Report(const QString &IDX);

    void BtnRentDt_Click(int index); // 0 calendar, 1 clear
    void BtnSelect_Click(int index); // 0 report type, 1 clear
    void BtnFIle_Click(int index);   // 0 choose a file, 1 download the note's file

    std::array<QWidget *, 5> txtUpdate{};
    std::array<QFrame *, 5> PLtxtBack{};
    std::array<QPushButton *, 2> BtnRentDt{};
    std::array<QPushButton *, 2> BtnSelect{};
    std::array<QPushButton *, 2> BtnFIle{};

    // The attachment as the note holds it.
    const QString &LocalPath() const { return m_localPath; }
    const QString &FileName() const { return m_fileName; }
    const QString &ServerPath() const { return m_serverPath; }

protected:
    void SaveRecord() override;

private:
    void buildLayout();
    void connectControls();
    bool uploadAttachment();
    bool insertNote();
    void clearAttachment();
    QWidget *box(int i) const { return txtUpdate[size_t(i)]; }

    QString m_localPath;
    QString m_fileName;
    QString m_serverPath;
    bool m_shownOnly = false;
};
