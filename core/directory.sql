-- The maker's directory catalog: which database serves which business, and
-- the latest released version of each program.
CREATE TABLE IF NOT EXISTS Customer (
    OwnRegNo VARCHAR(20) NOT NULL,
    CustName VARCHAR(100),
    DB_HOST VARCHAR(100),
    DB_NAME VARCHAR(100),
    DB_PORT VARCHAR(10),
    DB_USER VARCHAR(100),
    DB_PASS VARCHAR(100)
);
CREATE TABLE IF NOT EXISTS AppVer (
    ServiceType VARCHAR(5) NOT NULL PRIMARY KEY,
    AppVersion VARCHAR(20)
);
