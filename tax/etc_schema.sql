-- version 1
-- Every document number the electronic tax invoice service gave, written the
-- moment it answered, so a number outlives a registration that failed. The
-- stored invoice carries the same number in TaxMst.ETaxNo.
CREATE TABLE TaxETaxIssue (
    ETaxNo VARCHAR(32) NOT NULL PRIMARY KEY,
    TaxCd BIGINT,
    TMakeType VARCHAR(1) NOT NULL,
    BookNo VARCHAR(8),
    IndexNo VARCHAR(6),
    TMakeDt VARCHAR(10),
    Tar_OwnRegNo VARCHAR(14),
    Tar_CorpNm VARCHAR(80),
    PutTAmt BIGINT NOT NULL DEFAULT 0,
    AdminCd VARCHAR(10),
    IssueDt VARCHAR(19) NOT NULL
);
CREATE INDEX IX_TaxETaxIssue_Number ON TaxETaxIssue (TMakeDt, BookNo, IndexNo);

-- The cash book: one receipt or payment a row. The account subject is a
-- CashCodeSub row of the entry's kind (CashMstCd 1 receipts, 2 payments); the
-- payment method a basic code of type "03"; staff by their text ids.
CREATE TABLE CashPayment (
    CashCd VARCHAR(13) NOT NULL PRIMARY KEY,
    CashDt VARCHAR(10) NOT NULL,
    CashType VARCHAR(1) NOT NULL,
    CashTypeCd INTEGER NOT NULL,
    CashIAmt BIGINT NOT NULL DEFAULT 0,
    CashOAmt BIGINT NOT NULL DEFAULT 0,
    TaxAmt BIGINT,
    CashPayType VARCHAR(10) NOT NULL,
    CustCd VARCHAR(13),
    CashTargetNm VARCHAR(50) NOT NULL,
    Remark VARCHAR(255),
    AdminCd VARCHAR(10),
    UpdateAdminCd VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    UpdateDt VARCHAR(19)
);
CREATE INDEX IX_CashPayment_Dt ON CashPayment (CashDt);
