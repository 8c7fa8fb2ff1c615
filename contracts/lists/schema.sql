-- version 1
-- Kept counts of the contracts by status, sales group, channels and month of
-- registration, with the count and sum of their paid and unpaid payments, so
-- the contract lists' counters need no scan. Blank ids are kept as ''. The
-- database's triggers keep them (ContractSearchIndex.cpp adds them with the
-- trigram search index, which the portable schema cannot express).
CREATE TABLE WContract_MST_CNT (
    CON_STATUS VARCHAR(1) NOT NULL,
    cHeadID VARCHAR(6) NOT NULL,
    cAgentID1 VARCHAR(6) NOT NULL,
    cAgentID2 VARCHAR(6) NOT NULL,
    REG_MONTH VARCHAR(7) NOT NULL,
    CNT BIGINT NOT NULL DEFAULT 0,
    PAID_CNT BIGINT NOT NULL DEFAULT 0,
    PAID_AMT BIGINT NOT NULL DEFAULT 0,
    DELAY_CNT BIGINT NOT NULL DEFAULT 0,
    DELAY_AMT BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH)
);
-- The lists order by CONTRACTID (newest first) within a status and a scope.
CREATE INDEX IX_WContract_MST_Scope ON WContract_MST (cHeadID, cAgentID1, cAgentID2, CON_STATUS, CONTRACTID);
CREATE INDEX IX_WContract_MST_Agent1 ON WContract_MST (cAgentID1, CON_STATUS, CONTRACTID);
CREATE INDEX IX_WContract_MST_EditDate ON WContract_MST (EDIT_DATE);
CREATE INDEX IX_WContract_MST_CancelDate ON WContract_MST (CANCEL_DATE);
CREATE INDEX IX_WContract_MST_Apt ON WContract_MST (TARGET_NM, CON_STATUS, CONTRACTID);
CREATE INDEX IX_WContract_MST_Admin ON WContract_MST (cAdminID, CON_STATUS, CONTRACTID);
CREATE INDEX IX_WContract_MST_CarNo ON WContract_MST (CAR_NO);
CREATE INDEX IX_Customer_Mobile ON Customer (HTELNO);
CREATE INDEX IX_WContract_SUB_Type ON WContract_SUB (CONTRACTID, WASH_TYPE, WASH_DATE);
CREATE INDEX IX_RContract_Log_Admin ON RContract_Log (LOG_ADMIN, LOG_DATE);

-- version 2
-- Contract ids that are not "W" and twelve digits, each with a negative
-- number of its own as its row in the SQLite trigram table.
CREATE TABLE WContract_FindKey (
    CONTRACTID VARCHAR(13) NOT NULL PRIMARY KEY,
    FINDID BIGINT NOT NULL UNIQUE
);

-- version 3
-- The count triggers of payments lock their contract's row on PostgreSQL
-- (ContractSearchIndex.cpp), so counts kept by two workstations at once stay
-- exact; the triggers are replaced and the counts made again.

-- version 4
-- The number of unpaid payments of each contract that has any, kept by the
-- payment triggers (ContractSearchIndex.cpp), so the arrears list's tabs seek
-- on the count instead of counting every contract's payments.
CREATE TABLE WContract_Delay (
    CONTRACTID VARCHAR(13) NOT NULL PRIMARY KEY,
    DELAY_CNT INTEGER NOT NULL
);
CREATE INDEX IX_WContract_Delay_Cnt ON WContract_Delay (DELAY_CNT, CONTRACTID);

-- version 5
-- The SQLite trigram table merged into one segment, and kept to few: a
-- search then looks each trigram up once instead of once per segment
-- (ContractSearchIndex.cpp).

-- version 6
-- WContract_Delay holds every contract that has payments: the count and sum
-- of its unpaid (DELAY_) and paid (PAID_) ones, so the counters of a searched
-- list add up one row a contract instead of its payments. A contract paid up
-- keeps its row with DELAY_CNT 0; the payment triggers are replaced and the
-- rows counted again (ContractSearchIndex.cpp).
ALTER TABLE WContract_Delay ADD COLUMN DELAY_AMT BIGINT NOT NULL DEFAULT 0;
ALTER TABLE WContract_Delay ADD COLUMN PAID_CNT BIGINT NOT NULL DEFAULT 0;
ALTER TABLE WContract_Delay ADD COLUMN PAID_AMT BIGINT NOT NULL DEFAULT 0;
-- version 7
-- The arrears list's counters: the figures of WContract_MST_CNT again, with
-- each contract that has unpaid payments under their number (DELAY_N), kept
-- by triggers on WContract_Delay and WContract_MST (ContractSearchIndex.cpp).
CREATE TABLE WContract_Delay_CNT (
    DELAY_N BIGINT NOT NULL,
    CON_STATUS VARCHAR(1) NOT NULL,
    cHeadID VARCHAR(6) NOT NULL,
    cAgentID1 VARCHAR(6) NOT NULL,
    cAgentID2 VARCHAR(6) NOT NULL,
    REG_MONTH VARCHAR(7) NOT NULL,
    CNT BIGINT NOT NULL DEFAULT 0,
    PAID_CNT BIGINT NOT NULL DEFAULT 0,
    PAID_AMT BIGINT NOT NULL DEFAULT 0,
    DELAY_CNT BIGINT NOT NULL DEFAULT 0,
    DELAY_AMT BIGINT NOT NULL DEFAULT 0,
    PRIMARY KEY (DELAY_N, CON_STATUS, cHeadID, cAgentID1, cAgentID2, REG_MONTH)
);
-- version 8
-- A contract's last paid date read from this index alone: an export of a
-- list's every row looks it up for each contract.
CREATE INDEX IX_Payment_ContractPaid ON Payment (CONTRACTID, PAID_STATUS, PAID_DATE);
-- version 9
-- A contract's last wash of a kind done, sought on this index alone.
DROP INDEX IX_WContract_SUB_Type;
CREATE INDEX IX_WContract_SUB_Type ON WContract_SUB (CONTRACTID, WASH_TYPE, WASH_STATUS, WASH_DATE);
-- version 10
-- A searched list's counters read these instead of each match's contract row:
-- by contract id after the SQLite trigram table, by customer after the
-- PostgreSQL trigram index of the customers.
CREATE INDEX IX_WContract_MST_IdCount ON WContract_MST (CONTRACTID, CON_STATUS, REG_DATE, cHeadID, cAgentID1, cAgentID2);
CREATE INDEX IX_WContract_MST_CustCount ON WContract_MST (CUSTID, CON_STATUS, REG_DATE, cHeadID, cAgentID1, cAgentID2, CONTRACTID);
-- version 11
-- PostgreSQL: the suffixes of each contract's customer name with what a
-- searched list's counters read (WContract_NameFind, ContractSearchIndex.cpp),
-- so a name held by thousands of customers is counted from one index range.
-- version 12
-- A page chosen by number skips over the tab's rows on the narrowest index
-- that orders them: one status by id, or ids with their status ([전체]).
CREATE INDEX IX_WContract_MST_StatusId ON WContract_MST (CON_STATUS, CONTRACTID);
CREATE INDEX IX_WContract_MST_IdStatus ON WContract_MST (CONTRACTID, CON_STATUS);
-- version 13
-- SQLite: the contracts counted by range of their ids, status and scope
-- (WContract_MST_KeyCNT, ContractSearchIndex.cpp), so a page chosen far into
-- a tab skips whole ranges instead of walking every id before it.
-- version 14
-- SQLite: what a searched list's counters read of each contract, under its
-- row number in the trigram table (WContract_FindFigures,
-- ContractSearchIndex.cpp), so a name held by thousands is counted one row a
-- match instead of a contract and its payment figures a match.

-- version 15
-- The triggers of WContract_MST_CNT, WContract_Delay_CNT and (SQLite)
-- WContract_MST_KeyCNT make a missing kept row instead of changing nothing,
-- so no change is lost while the contracts' check is about to write a row it
-- found missing (ReplaceContractCountTriggers, ContractSearchIndex.cpp).
