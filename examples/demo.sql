/* A first script for the LocalSQLExec sample: it creates three tables, fills them,
   changes and removes a few rows, and stores a blob taken from demo.blob beside this
   file. It can be run again: the tables are dropped first. */

DROP TABLE IF EXISTS ORDERS;
DROP TABLE IF EXISTS CUSTOMER;
DROP TABLE IF EXISTS PICTURES;

CREATE TABLE CUSTOMER (
  CUSTNO INTEGER PRIMARY KEY,
  COMPANY VARCHAR(40) NOT NULL,
  CITY VARCHAR(30)
);

CREATE TABLE ORDERS (
  ORDERNO INTEGER PRIMARY KEY,
  CUSTNO INTEGER NOT NULL REFERENCES CUSTOMER (CUSTNO),
  AMOUNT NUMERIC(10, 2)
);

CREATE TABLE PICTURES (
  PICNO INTEGER PRIMARY KEY,
  TITLE VARCHAR(30),
  CONTENT BLOB
);

-- Rows: the executor runs these in one transaction, committed by the next
-- definition statement or at the end of the run.
INSERT INTO CUSTOMER (CUSTNO, COMPANY, CITY) VALUES (1221, 'Kauai Dive Shoppe', 'Kapaa Kauai');
INSERT INTO CUSTOMER (CUSTNO, COMPANY, CITY) VALUES (1231, 'Unisco', 'Freeport');
INSERT INTO CUSTOMER (CUSTNO, COMPANY, CITY) VALUES (1351, 'Sight Diver', 'Kato Paphos');
INSERT INTO ORDERS (ORDERNO, CUSTNO, AMOUNT) VALUES (1003, 1351, 1250.00);
INSERT INTO ORDERS (ORDERNO, CUSTNO, AMOUNT) VALUES (1004, 1221, 7.50);
INSERT INTO ORDERS (ORDERNO, CUSTNO, AMOUNT) VALUES (1005, 1231, 430.25);

UPDATE CUSTOMER SET CITY = 'Nassau' WHERE CUSTNO = 1231;
DELETE FROM ORDERS WHERE AMOUNT < 10;

-- The parameter names a range of demo.blob: "H", the byte offset and the length,
-- each in eight hexadecimal digits. This one takes its first 32 bytes.
SET BLOBFILE 'demo.blob';
INSERT INTO PICTURES (PICNO, TITLE, CONTENT) VALUES (1, 'Greeting', :H00000000_00000020);
