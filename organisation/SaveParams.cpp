/*
 * Holds the typed parameter tables of the group and channel saves and turns a name-to-value map
 * into procedure arguments in table order.
 */
#include "SaveParams.h"

// Built once on first use and returned by reference. Entry 0 is @HeadID, which SaveArgs leaves out
// for an insert.
const std::vector<SaveParam> &AgentHeadSaveParams()
{
    static const std::vector<SaveParam> params{
        {"@HeadID", DbType::Char, 10},    {"@AgentNm", DbType::VarChar, 50}, {"@RePreNm", DbType::VarChar, 50},
        {"@AgStatus", DbType::Char, 1},   {"@TelNo1", DbType::VarChar, 15},  {"@TelNo2", DbType::VarChar, 15},
        {"@FaxNo", DbType::VarChar, 15},  {"@ZipCode", DbType::Char, 7},     {"@Address1", DbType::VarChar, 80},
        {"@Address2", DbType::VarChar, 80}, {"@email", DbType::VarChar, 80}, {"@Remark", DbType::VarChar, 255},
        {"@AdminID", DbType::Char, 10}};
    return params;
}

const std::vector<SaveParam> &AgentSaveParams()
{
    // The order here is the procedures' call order, so inserting or moving an entry changes the
    // position of every later argument.
    static const std::vector<SaveParam> params{
        {"@AgentID", DbType::Char, 10},      {"@AgentNm", DbType::VarChar, 50},  {"@AgOwnRegNo", DbType::VarChar, 15},
        {"@AgStatus", DbType::Char, 1},      {"@AgLevel", DbType::Integer, 0},   {"@AgType", DbType::Char, 10},
        {"@AgArea", DbType::Char, 10},       {"@AgStartDt", DbType::Char, 10},   {"@TelNo1", DbType::VarChar, 15},
        {"@TelNo2", DbType::VarChar, 15},    {"@FaxNo", DbType::VarChar, 15},    {"@ZipCode", DbType::Char, 7},
        {"@Address1", DbType::VarChar, 80},  {"@Address2", DbType::VarChar, 80}, {"@email", DbType::VarChar, 80},
        {"@Remark", DbType::VarChar, 255},   {"@HeadID", DbType::Char, 6},       {"@PreAgentID1", DbType::Char, 6},
        {"@PreAgentID2", DbType::Char, 6},   {"@HeadAdminID", DbType::Char, 10}, {"@RePreNm", DbType::VarChar, 50},
        {"@HJuminNo", DbType::VarChar, 15},  {"@HTelNo1", DbType::VarChar, 15},  {"@HTelNo2", DbType::VarChar, 15},
        {"@HZipCode", DbType::Char, 7},      {"@HAddress1", DbType::VarChar, 80}, {"@HAddress2", DbType::VarChar, 80},
        {"@Hemail", DbType::VarChar, 80},    {"@BankCd", DbType::Char, 10},      {"@AccountNo", DbType::VarChar, 20},
        {"@DepJuminNo", DbType::VarChar, 50}, {"@Depositer", DbType::VarChar, 30}, {"@PayDay", DbType::Char, 10},
        {"@PayRemark", DbType::VarChar, 80}, {"@AdminID", DbType::Char, 10}};
    return params;
}

// An insert starts at index 1 and skips the id, so a group insert sends 12 arguments out of 13 and
// a channel insert 34 out of 35. Each value is looked up by the parameter's name. A name missing
// from values gets QHash's default QVariant, which is Null, and keys in values that match no
// parameter are ignored.
ProcArgs SaveArgs(const std::vector<SaveParam> &params, bool insert, const QHash<QString, QVariant> &values)
{
    QVector<DbParam> out;
    for (size_t i = insert ? 1 : 0; i < params.size(); ++i) {
        const SaveParam &p = params[i];
        const QString name = QString::fromLatin1(p.name);
        out << DbParam{name, p.type, ParamDir::Input, p.size, values.value(name)};
    }
    return ProcArgs(out);
}
