-- The public address catalog (TARNPub), apart from the business databases.
-- One row per zip code area of a neighbourhood (DONG, or a town or township
-- with its village in RI); BUNJI is the range of land-parcel numbers it
-- covers; AREACODE the province's telephone area code.
CREATE TABLE IF NOT EXISTS ZIPCODE (
    ZIPCODE VARCHAR(7) NOT NULL,
    SIDO VARCHAR(20) NOT NULL,
    GUGUN VARCHAR(40) NOT NULL DEFAULT '',
    DONG VARCHAR(40) NOT NULL DEFAULT '',
    RI VARCHAR(40) NOT NULL DEFAULT '',
    BUNJI VARCHAR(60) NOT NULL DEFAULT '',
    AREACODE VARCHAR(4)
);
-- An import replaces a district's rows; one row per area and village.
CREATE UNIQUE INDEX IF NOT EXISTS UX_ZIPCODE_Area ON ZIPCODE (SIDO, GUGUN, DONG, RI, ZIPCODE);
