-- The reference host's database: the suite's tables that the plug-in reads and writes, and the
-- host's own tables (company, users, messages, code definitions). Types are written the way the
-- suite declares them, so that the answers carry SQL Server's data types and lengths.

-- Customer activities and their contacts.
drop table if exists CRMIQA;
create table CRMIQA (
  IQA001 varchar(12) not null primary key,  -- activity number
  IQA002 nvarchar(20),                      -- nature of the activity
  IQA003 char(8),                           -- first date, YYYYMMDD
  IQA004 char(8),                           -- last date
  IQA005 char(4),                           -- start time, hhmm
  IQA006 char(4),                           -- end time
  IQA007 nvarchar(20),                      -- organiser
  IQA008 nvarchar(30),                      -- organising department
  IQA009 nvarchar(60),                      -- theme
  IQA010 ntext,                             -- content
  IQA901 varchar(10), IQA902 datetime, IQA903 varchar(10), IQA904 datetime
);

drop table if exists CRMIQB;
create table CRMIQB (
  IQB001 varchar(12) not null,              -- activity number
  IQB002 varchar(10) not null,              -- contact code
  IQB003 nvarchar(30),                      -- the contact's department
  IQB004 varchar(10),                       -- customer number (ZAMDFA or ZAMDHA)
  IQB005 nvarchar(20),                      -- contact name
  IQB006 nvarchar(20),                      -- job title
  IQB007 varchar(60),                       -- e-mail
  IQB008 varchar(20),                       -- telephone
  IQB009 nvarchar(10),                      -- reply
  IQB010 nvarchar(60),                      -- note
  IQB011 varchar(20),                       -- fax
  IQB901 varchar(10), IQB902 datetime, IQB903 varchar(10), IQB904 datetime,
  primary key (IQB001, IQB002)
);

-- Sample orders, the table of the sample report pair in examples/demoord.
drop table if exists DEMORD;
create table DEMORD (
  ORD001 varchar(12) not null primary key,  -- order number
  ORD002 char(8),                           -- order date, YYYYMMDD
  ORD003 varchar(10),                       -- customer number (ZAMDFA or ZAMDHA)
  ORD004 nvarchar(40),                      -- item
  ORD005 int,                               -- quantity
  ORD006 money                              -- amount
);

-- Customers, and prospective customers kept by the customer-relations module.
drop table if exists ZAMDFA;
create table ZAMDFA (
  DFA001 varchar(10) not null primary key,  -- customer number
  DFA002 nvarchar(20),                      -- short name
  DFA003 nvarchar(60),                      -- full name
  DFA004 varchar(20),                       -- telephone
  DFA005 varchar(20),                       -- fax
  DFA006 nvarchar(80),                      -- address
  DFA007 money,                             -- credit limit
  DFA008 bit,                               -- active
  DFA901 varchar(10), DFA902 datetime, DFA903 varchar(10), DFA904 datetime
);

drop table if exists ZAMDHA;
create table ZAMDHA (
  DHA001 varchar(10) not null primary key,
  DHA002 nvarchar(20),
  DHA003 nvarchar(60),
  DHA004 varchar(20),
  DHA005 varchar(20),
  DHA006 nvarchar(80),
  DHA901 varchar(10), DHA902 datetime, DHA903 varchar(10), DHA904 datetime
);

-- Windows in use, by workstation, user and program.
drop table if exists ZAMBWA;
create table ZAMBWA (
  BWA001 varchar(40) not null,              -- workstation
  BWA002 varchar(10) not null,              -- user
  BWA003 varchar(20) not null,              -- program
  BWA004 datetime
);

-- Usage log, written by the procedure SaveToZAMBUE.
drop table if exists ZAMBUE;
create table ZAMBUE (
  BUE001 datetime not null default (datetime('now', 'localtime')),
  BUE002 varchar(20),                       -- program code
  BUE003 nvarchar(255),                     -- key or field names
  BUE004 nvarchar(255),                     -- values
  BUE005 varchar(40),                       -- workstation
  BUE006 varchar(4),                        -- event code
  BUE007 nvarchar(40),                      -- table
  BUE008 nvarchar(255),                     -- labels
  BUE901 varchar(10),
  BUE903 varchar(10)
);

-- Per-user grid column settings.
drop table if exists ZAMBCB;
create table ZAMBCB (
  BCB001 varchar(10) not null,              -- user
  BCB002 varchar(20) not null,              -- program
  BCB003 varchar(40) not null,              -- field name
  BCB004 varchar(40),                       -- grid name
  BCB005 char(1),                           -- kind: F fields, T hidden
  BCB007 int,                               -- position
  BCB008 char(1)                            -- T: fixed column
);

-- Programs: caption, version text, help context, help media.
drop table if exists ZAMBCA;
create table ZAMBCA (
  BCA001 varchar(10),                       -- module
  BCA002 varchar(20) not null primary key,  -- program ID
  BCA003 nvarchar(40),                      -- caption
  BCA004 nvarchar(80),                      -- version text
  BCA005 int,                               -- help context
  BCA027 varchar(40),                       -- help media folder
  BCA028 varchar(255)                       -- help media files, separated by ";"
);

-- Save log of the data modules.
drop table if exists ZAMBGA;
create table ZAMBGA (
  BGA001 varchar(20) not null,              -- program
  BGA002 nvarchar(255) not null,            -- key values joined by ";|"
  BGA003 nvarchar(255),
  BGA004 datetime
);

-- Sign-off texts, notes, and the print settings a calling program imposes.
drop table if exists ZAMDIA;
create table ZAMDIA (
  DIA001 varchar(10) not null primary key,
  DIA002 nvarchar(30),
  DIA003 nvarchar(20), DIA004 nvarchar(20), DIA005 nvarchar(20), DIA006 nvarchar(20), DIA007 nvarchar(20)
);

drop table if exists ZAMDJA;
create table ZAMDJA (
  DJA001 varchar(10) not null primary key,
  DJA002 nvarchar(80), DJA003 nvarchar(80), DJA004 nvarchar(80)
);

drop table if exists ZAMCCA;
create table ZAMCCA (
  CCA001 varchar(10),                       -- company
  CCA002 varchar(20) not null,              -- program
  CCA003 char(1),                           -- T: print at once
  CCA004 varchar(10),                       -- note ID
  CCA005 varchar(10),                       -- sign-off ID
  CCA006 nvarchar(40)                       -- style name
);

-- The host's own tables: companies, common settings, users, messages, code definitions.
drop table if exists ZAMBAA;
create table ZAMBAA (
  BAA001 varchar(10) not null primary key,  -- company ID
  BAA002 nvarchar(60),                      -- name
  BAA003 nvarchar(20),                      -- short name
  BAA004 varchar(20),                       -- telephone
  BAA005 varchar(20),                       -- fax
  BAA006 nvarchar(80),                      -- address
  BAA007 varchar(20)                        -- product type (settings file base name)
);

drop table if exists ZAMCAA;
create table ZAMCAA (
  CAA001 varchar(10) not null primary key,  -- company ID
  CAA002 char(1),                           -- T: Republic-of-China years
  CAA003 char(1),                           -- date separator
  CAA010 int, CAA011 int, CAA012 int, CAA013 int, CAA014 int, CAA015 int, CAA016 int
);

drop table if exists ZAMUSR;
create table ZAMUSR (
  USR001 varchar(10) not null primary key,  -- user ID
  USR002 nvarchar(20),                      -- name
  USR003 varchar(10)                        -- rights (AppPower)
);

drop table if exists ZAMMSG;
create table ZAMMSG (
  MSG001 char(9) not null primary key,      -- message ID
  MSG002 nvarchar(255)                      -- text, a format with %s placeholders
);

-- A code table's statement by code ID; ?1, ?2 ... take the request's values. Code tables
-- without a definition answer all their rows.
drop table if exists ZAMCODE;
create table ZAMCODE (
  CODE001 varchar(20) not null,             -- code table
  CODE002 varchar(10) not null,             -- code ID
  CODE003 text,                             -- statement
  primary key (CODE001, CODE002)
);
