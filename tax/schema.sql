-- version 1
-- One row per tax invoice. Staff, channel and counterpart references are the
-- text ids of their tables; amounts are whole won.
CREATE TABLE TaxMst (
    TaxCd BIGINT NOT NULL PRIMARY KEY,
    TMakeType VARCHAR(1) NOT NULL,
    OwnRegNo VARCHAR(14) NOT NULL,
    CorpCd VARCHAR(10),
    CustCd VARCHAR(13),
    Self_OwnRegNo VARCHAR(14),
    Self_CorpNm VARCHAR(80),
    Self_RePreNm VARCHAR(30),
    Self_Address VARCHAR(160),
    Self_UpTae VARCHAR(80),
    Self_JongMok VARCHAR(80),
    Tar_OwnRegNo VARCHAR(14),
    Tar_CorpNm VARCHAR(80),
    Tar_RePreNm VARCHAR(30),
    Tar_Address VARCHAR(160),
    Tar_UpTae VARCHAR(80),
    Tar_JongMok VARCHAR(80),
    Tar_StraffNm VARCHAR(50),
    Tar_Email VARCHAR(100),
    Tar_HTelNo VARCHAR(20),
    BookNo VARCHAR(8),
    IndexNo VARCHAR(6) NOT NULL,
    TMakeDt VARCHAR(10) NOT NULL,
    TVatType VARCHAR(1) NOT NULL,
    TPutType VARCHAR(1) NOT NULL,
    TTaxType VARCHAR(1) NOT NULL,
    PutAmt BIGINT NOT NULL DEFAULT 0,
    PutVatAmt BIGINT NOT NULL DEFAULT 0,
    PutTAmt BIGINT NOT NULL DEFAULT 0,
    CashAmt1 BIGINT NOT NULL DEFAULT 0,
    CashAmt2 BIGINT NOT NULL DEFAULT 0,
    CashAmt3 BIGINT NOT NULL DEFAULT 0,
    CashAmt4 BIGINT NOT NULL DEFAULT 0,
    ETaxNo VARCHAR(50),
    E_Tax_Status VARCHAR(2),
    AgentCd VARCHAR(10),
    AdminCd VARCHAR(10),
    UpdateAdminCd VARCHAR(10),
    Remark VARCHAR(200),
    RegDt VARCHAR(19) NOT NULL,
    UpdateDt VARCHAR(19)
);
-- Book and serial number are unique within the month of the invoice date.
CREATE UNIQUE INDEX UX_TaxMst_Number ON TaxMst ((substr(TMakeDt, 1, 7)), BookNo, IndexNo);
CREATE INDEX IX_TaxMst_MakeDt ON TaxMst (TMakeDt);
CREATE INDEX IX_TaxMst_ETaxNo ON TaxMst (ETaxNo);

CREATE TABLE TaxSub (
    TaxCd BIGINT NOT NULL REFERENCES TaxMst (TaxCd) ON DELETE CASCADE,
    TaxSortIndex INTEGER NOT NULL,
    TaxSubDt VARCHAR(10) NOT NULL,
    TaxSubDtNm VARCHAR(40),
    TStand VARCHAR(20),
    TUnit VARCHAR(5),
    TCnt BIGINT NOT NULL DEFAULT 0,
    TDAmt BIGINT NOT NULL DEFAULT 0,
    TPAmt BIGINT NOT NULL DEFAULT 0,
    TVAmt BIGINT NOT NULL DEFAULT 0,
    AdminCd VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL,
    PRIMARY KEY (TaxCd, TaxSortIndex)
);

-- The rental edition's orders, their payments and purchased goods, which the
-- invoice item picker offers.
CREATE TABLE RentOrder (
    RentKey VARCHAR(12) NOT NULL PRIMARY KEY,
    CustCd VARCHAR(13),
    RType VARCHAR(2),
    RGoodCd VARCHAR(10),
    RentCnt INTEGER,
    S_Dt VARCHAR(10),
    E_Dt VARCHAR(10),
    B_CustNm VARCHAR(40),
    B_TelNo VARCHAR(20),
    RAgentCd VARCHAR(10),
    RegDt VARCHAR(19) NOT NULL
);
CREATE INDEX IX_RentOrder_Cust ON RentOrder (CustCd);

CREATE TABLE OrderPayment (
    OrderPayID VARCHAR(12) NOT NULL PRIMARY KEY,
    RentKey VARCHAR(12) NOT NULL REFERENCES RentOrder (RentKey) ON DELETE CASCADE,
    CustCd VARCHAR(13),
    ReqMonth VARCHAR(6),
    PayStatus VARCHAR(1) NOT NULL DEFAULT '1',
    PayType INTEGER,
    PaidType INTEGER,
    PaidDt VARCHAR(10),
    PaidAmt BIGINT NOT NULL DEFAULT 0,
    TaxStatus VARCHAR(1) NOT NULL DEFAULT '0',
    Remark VARCHAR(200)
);
CREATE INDEX IX_OrderPayment_Rent ON OrderPayment (RentKey, PaidDt);
CREATE INDEX IX_OrderPayment_Paid ON OrderPayment (PaidDt);

CREATE TABLE Good_Sub (
    GoodCd VARCHAR(10) NOT NULL PRIMARY KEY,
    BuyDt VARCHAR(10),
    BuyCorpCd VARCHAR(10),
    GoodMNo VARCHAR(40),
    GoodNm VARCHAR(80),
    SerialNo VARCHAR(40),
    GoodLevel VARCHAR(10),
    GoodUnit VARCHAR(10),
    BuyVat VARCHAR(1) NOT NULL DEFAULT '2',
    BuyAmt BIGINT NOT NULL DEFAULT 0,
    GoodAgentCd VARCHAR(10),
    Remark VARCHAR(200)
);
CREATE INDEX IX_Good_Sub_Corp ON Good_Sub (BuyCorpCd, BuyDt);

-- version 2
-- The invoice list filters by kind and orders by the date of making.
CREATE INDEX IX_TaxMst_Kind ON TaxMst (TMakeType, TMakeDt);
CREATE INDEX IX_Good_Sub_BuyDt ON Good_Sub (BuyDt);
-- The payment or purchased good an item was picked from; a sales invoice
-- marks its payments issued while it holds them.
ALTER TABLE TaxSub ADD COLUMN SourceKey VARCHAR(12);
CREATE INDEX IX_TaxSub_Source ON TaxSub (SourceKey);
