-- version 1
-- CONTRACTID is "W" and twelve digits, made by sI_WContract_MST. Amounts are
-- whole won. The weekday flags hold "1" for a wash day, 0 Sunday to 6
-- Saturday. CANCEL_DATE is stamped when the status becomes "3" (취소).
CREATE TABLE WContract_MST (
    CONTRACTID VARCHAR(13) NOT NULL PRIMARY KEY,
    CON_STATUS VARCHAR(1) NOT NULL DEFAULT '0',
    CON_DATE VARCHAR(10),
    CON_S_DATE VARCHAR(10),
    CON_E_DATE VARCHAR(10),
    JOIN_TYPE VARCHAR(10),
    CUSTID VARCHAR(13) NOT NULL,
    TARGET_SIDO VARCHAR(50),
    TARGET_GUGUN VARCHAR(50),
    TARGET_DONG VARCHAR(50),
    TARGET_NM VARCHAR(10),
    TARGET_NO1 VARCHAR(50),
    TARGET_NO2 VARCHAR(50),
    CAR_TYPE_ID VARCHAR(5),
    CAR_NO VARCHAR(20),
    BASE_AMT BIGINT,
    DOWN_AMT BIGINT,
    TOTAL_AMT BIGINT,
    WASH_OUT_TYPE VARCHAR(2),
    OUT_0 VARCHAR(1) NOT NULL DEFAULT '0',
    OUT_1 VARCHAR(1) NOT NULL DEFAULT '0',
    OUT_2 VARCHAR(1) NOT NULL DEFAULT '0',
    OUT_3 VARCHAR(1) NOT NULL DEFAULT '0',
    OUT_4 VARCHAR(1) NOT NULL DEFAULT '0',
    OUT_5 VARCHAR(1) NOT NULL DEFAULT '0',
    OUT_6 VARCHAR(1) NOT NULL DEFAULT '0',
    WASH_IN_TYPE VARCHAR(2),
    IN_0 VARCHAR(1) NOT NULL DEFAULT '0',
    IN_1 VARCHAR(1) NOT NULL DEFAULT '0',
    IN_2 VARCHAR(1) NOT NULL DEFAULT '0',
    IN_3 VARCHAR(1) NOT NULL DEFAULT '0',
    IN_4 VARCHAR(1) NOT NULL DEFAULT '0',
    IN_5 VARCHAR(1) NOT NULL DEFAULT '0',
    IN_6 VARCHAR(1) NOT NULL DEFAULT '0',
    cHeadID VARCHAR(6),
    cAgentID1 VARCHAR(6),
    cAgentID2 VARCHAR(6),
    cAdminID VARCHAR(10),
    REMARK1 VARCHAR(500),
    REMARK2 VARCHAR(2000),
    REMARK3 VARCHAR(2000),
    REG_DATE VARCHAR(19) NOT NULL,
    REG_ADMIN VARCHAR(10),
    EDIT_DATE VARCHAR(19),
    EDIT_ADMIN VARCHAR(10),
    CANCEL_DATE VARCHAR(19),
    CANCEL_ADMIN VARCHAR(10)
);
CREATE INDEX IX_WContract_MST_Status ON WContract_MST (CON_STATUS, CONTRACTID);
CREATE INDEX IX_WContract_MST_Cust ON WContract_MST (CUSTID);
CREATE INDEX IX_WContract_MST_ConDate ON WContract_MST (CON_DATE);
CREATE INDEX IX_WContract_MST_EndDate ON WContract_MST (CON_E_DATE);
CREATE INDEX IX_WContract_MST_RegDate ON WContract_MST (REG_DATE);
CREATE INDEX IX_WContract_MST_Head ON WContract_MST (cHeadID, CON_STATUS);

-- The change log of the contract's tracked fields: one row per changed
-- field, written by sU_WContract_MST in the saving transaction. LOG_NO is
-- one number per save, LOG_SEQ the field's place within it. LOG_TYPE is the
-- change type "01" 계약상태 to "18" 관리담당; the values are as shown.
CREATE TABLE RContract_Log (
    LOG_NO BIGINT NOT NULL,
    LOG_SEQ INTEGER NOT NULL,
    CONTRACTID VARCHAR(13) NOT NULL,
    LOG_TYPE VARCHAR(2) NOT NULL,
    OLD_VALUE VARCHAR(2000),
    NEW_VALUE VARCHAR(2000),
    LOG_DATE VARCHAR(19) NOT NULL,
    LOG_ADMIN VARCHAR(10),
    PRIMARY KEY (LOG_NO, LOG_SEQ)
);
CREATE INDEX IX_RContract_Log_Contract ON RContract_Log (CONTRACTID, LOG_DATE);
CREATE INDEX IX_RContract_Log_Date ON RContract_Log (LOG_DATE);
CREATE INDEX IX_RContract_Log_Type ON RContract_Log (LOG_TYPE, LOG_DATE);

-- version 2
-- One wash of a contract. WASH_DATE is "yyyy-mm-dd"; WASH_STATUS "0" pending,
-- "1" done; WASH_TYPE "0" outside, "1" inside. WASH_EX_* record who marked it
-- done and when.
CREATE TABLE WContract_SUB (
    CONTRACTID VARCHAR(13) NOT NULL,
    WASH_SEQ INTEGER NOT NULL,
    WASH_DATE VARCHAR(10),
    WASH_STATUS VARCHAR(1) NOT NULL DEFAULT '0',
    WASH_TYPE VARCHAR(1) NOT NULL DEFAULT '0',
    REMARK VARCHAR(250),
    WASH_EX_DATE VARCHAR(19),
    WASH_EX_ADMIN VARCHAR(10),
    REG_DATE VARCHAR(19),
    REG_ADMIN VARCHAR(10),
    EDIT_DATE VARCHAR(19),
    EDIT_ADMIN VARCHAR(10),
    PRIMARY KEY (CONTRACTID, WASH_SEQ)
);
CREATE INDEX IX_WContract_SUB_Date ON WContract_SUB (WASH_DATE, WASH_STATUS, WASH_TYPE);

-- One payment of a contract. PAIDMONTH "yyyy-mm"; PAID_STATUS "1" paid,
-- "0" in arrears; PAY_TYPE "01".."04"; PAID_TYPE "1".."6" (Null allowed in
-- arrears). Amounts in whole won.
CREATE TABLE Payment (
    CONTRACTID VARCHAR(13) NOT NULL,
    PAYMENT_SEQ INTEGER NOT NULL,
    PAIDMONTH VARCHAR(7),
    PAID_DATE VARCHAR(10),
    PAID_STATUS VARCHAR(1) NOT NULL DEFAULT '1',
    PAY_TYPE VARCHAR(2),
    PAID_TYPE VARCHAR(1),
    PAID_AMT BIGINT NOT NULL DEFAULT 0,
    REMARK VARCHAR(250),
    REG_DATE VARCHAR(19),
    REG_ADMIN VARCHAR(10),
    EDIT_DATE VARCHAR(19),
    EDIT_ADMIN VARCHAR(10),
    PRIMARY KEY (CONTRACTID, PAYMENT_SEQ)
);
CREATE INDEX IX_Payment_Date ON Payment (PAID_DATE, PAID_STATUS);
CREATE INDEX IX_Payment_Month ON Payment (PAIDMONTH, PAID_STATUS);

-- version 3
-- One progress note of a contract. IDX comes from the key routine; FileNm is
-- the attached file's base name, Path_Server its path on the file server
-- ("/"-separated from the root), stored only after the upload succeeded.
CREATE TABLE RContract_Report (
    IDX BIGINT NOT NULL PRIMARY KEY,
    ContractID VARCHAR(13) NOT NULL,
    ReportDt VARCHAR(10) NOT NULL,
    ReportType VARCHAR(10),
    Report VARCHAR(1000),
    FileNm VARCHAR(300),
    Path_Local VARCHAR(300),
    Path_Server VARCHAR(300),
    AdminID VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL
);
CREATE INDEX IX_RContract_Report_Contract ON RContract_Report (ContractID, IDX);
CREATE INDEX IX_RContract_Report_Date ON RContract_Report (ReportDt, IDX);
-- The history tabs read one contract's washes by date.
CREATE INDEX IX_WContract_SUB_Contract ON WContract_SUB (CONTRACTID, WASH_DATE);

-- version 4
-- Raised by every save of the contract: the dialog tells a change made
-- since it loaded the row.
ALTER TABLE WContract_MST ADD COLUMN ROW_VERSION INTEGER NOT NULL DEFAULT 0;

-- version 5
-- A customer named by a contract is not deleted: the engine refuses it too
-- (a foreign key on PostgreSQL, a trigger on SQLite, added by the step's hook).

-- version 6
-- A payment, wash or progress note belongs to its contract: the engine
-- refuses one without it, and a contract's delete takes them along (foreign
-- keys on PostgreSQL, triggers on SQLite, added by the step's hook). Rows
-- that a delete racing an add left behind are removed first, as that delete
-- would have removed them.
