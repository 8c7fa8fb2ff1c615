#pragma once

// Registers the procedures of the basic codes, the system code names and the
// car models in the procedure catalogue.
void RegisterCodeProcedures();

// Positions of the arguments of the code procedures, shared by the windows
// that fill them and the procedures that read them. Texts are trimmed or
// Null; dates are yyyymmdd or Null.

// sR_BasicCode: the code type, in use ('1', '0'; Null any), the name and
// remark texts (in the order of the list's CbSerch), the registered and
// changed days, the apartments' owner.
namespace BasicCodeListArg {
enum Index : int { Type, InUse, Name, Remark, RegDateFrom, RegDateTo, EditDateFrom, EditDateTo, Agent, Count };
} // namespace BasicCodeListArg

// sR_BasicCode_SameName: the type, the name, the code left out (Null for a new one).
namespace BasicCodeSameNameArg {
enum Index : int { Type, Name, Excluded, Count };
} // namespace BasicCodeSameNameArg

// func_GetSysCodeName: the code group and the code.
namespace SysCodeNameArg {
enum Index : int { Group, Code, Count };
} // namespace SysCodeNameArg

// sGet_CAR_MST_CTE and sR_CAR_MST_CTE: the name and remark texts (in the
// order of CbSerch), the class code, the status ('1', '0'), the wash cycle,
// the owner, the registered and changed days; the page procedure reads the
// paging arguments after them.
namespace CarListArg {
enum Index : int {
    Name, Remark, Class, Status, WashCycle, Agent, RegDateFrom, RegDateTo, EditDateFrom, EditDateTo,
    Count
};
} // namespace CarListArg
static_assert(CarListArg::Count == 10);

// sR_CAR_MST_CTE's paging arguments: the first and last row numbers, the
// seek mode, the seek key's sort number and id.
namespace CarPageArg {
enum : int { FirstRow = CarListArg::Count, LastRow, Seek, SeekOrder, SeekId };
} // namespace CarPageArg

// sR_Serch_CAR_QV: the class code, the wash cycle, the owner, the name text.
namespace CarSearchArg {
enum Index : int { Class, WashCycle, Agent, Text, Count };
} // namespace CarSearchArg

// sR_CAR_MST_SameName: the name and the owner (Null head office).
namespace CarSameNameArg {
enum Index : int { Name, Agent, Count };
} // namespace CarSameNameArg
