/*
 * Test plumbing for the dictionary tests. A suite-wide configuration folder and the local backend
 * are set up once. Each test gets its own local database on its first Open, and later sessions in
 * that test share it. Query turns every row into text, Exec runs a statement and reads nothing
 * back, and ErrorCode turns a caDbException into its code. CreateFixtureSchema builds the fixture
 * objects as SCOTT and adds a public synonym as SYSTEM.
 */
#include "DictionaryFixture.h"
#include "app/services/Prefs.h"
#include "platform/localdb/LocalBackend.h"
#include "support/TempDir.h"

namespace dictionarytest {

void DictionaryTest::SetUpTestSuite()
{
    // Static, so the folder outlives every test of the suite and ConfigPath keeps naming a live
    // directory.
    static testsupport::TempDir folder;
    Prefs::Set("ConfigPath", folder.Path());
    localdb::RegisterLocalBackend();
}

std::unique_ptr<caConnection> DictionaryTest::Open(const wxString& user, const wxString& password)
{
    // Named on first use and kept for the rest of the test, so SCOTT's and SYSTEM's sessions land
    // in one database. The counter is shared by all fixture objects, so tests get local:dict1,
    // local:dict2 and so on, and no two tests share data.
    if (m_database.empty()) {
        static int databases = 0;
        m_database = wxString::Format("local:dict%d", ++databases);
    }
    return std::make_unique<caConnection>(m_database, user, password, 0, caConnection::DirectLogin(), 100);
}

Rows DictionaryTest::Query(caConnection& c, const wxString& sql, const std::vector<caValue>& binds)
{
    caQuery q(&c, sql, binds);
    Rows rows;
    while (!q.eof()) {
        rows.emplace_back();
        // Calls next() once per column and takes the values in column order, building one text row
        // per pass.
        for (int i = 0; i < q.GetColumnCount(); ++i) {
            const caValue v = q.next();
            rows.back().push_back(v.IsNull() ? wxString("<null>") : v.AsString());
        }
    }
    return rows;
}

// Only constructs and drops a caQuery for the statement; no row is read.
void DictionaryTest::Exec(caConnection& c, const wxString& sql) { caQuery q(&c, sql); }

// Only caDbException is caught; any other exception leaves the call. When nothing is thrown, the
// test is marked failed and 0 is returned, so the caller's comparison fails as well.
int DictionaryTest::ErrorCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const caDbException& e) {
        return e.GetErrorCode();
    }
    ADD_FAILURE() << "no database error";
    return 0;
}

// Kept as a variable because a test compares the stored source with it. It has ten lines, nine
// ending in a newline, matching ten rows of ALL_SOURCE.
const char* const kPayBodyCreate =
    "CREATE OR REPLACE PACKAGE BODY pay AS\n"
    "  FUNCTION net(gross IN NUMBER, rate NUMBER DEFAULT 0.2) RETURN NUMBER IS\n"
    "  BEGIN\n"
    "    RETURN gross * (1 - rate);\n"
    "  END;\n"
    "  PROCEDURE raise(p_empno emp.empno%TYPE, pct IN OUT NUMBER) IS\n"
    "  BEGIN\n"
    "    UPDATE emp SET sal = sal * (1 + pct / 100) WHERE empno = p_empno;\n"
    "  END;\n"
    "END pay;";

void DictionaryTest::CreateFixtureSchema()
{
    auto scott = Open();
    // Runs in order as SCOTT, because later statements name earlier objects. The comments, index,
    // view, synonym, trigger and grant need every_type, and the body needs its package. The
    // foreign key and %TYPE need the demo DEPT and EMP.
    const char* const script[] = {
        "CREATE TABLE every_type (\n"
        "  id NUMBER(6) CONSTRAINT every_type_pk PRIMARY KEY,\n"
        "  code VARCHAR2(10) NOT NULL CONSTRAINT every_type_code_uk UNIQUE,\n"
        "  fixed CHAR(3) DEFAULT 'ABC',\n"
        "  national NVARCHAR2(20),\n"
        "  amount NUMBER(9,2) CONSTRAINT every_type_amount_ck CHECK (amount >= 0),\n"
        "  ratio FLOAT,\n"
        "  plain NUMBER,\n"
        "  born DATE DEFAULT SYSDATE,\n"
        "  stamp TIMESTAMP(3),\n"
        "  note CLOB,\n"
        "  picture BLOB,\n"
        "  bits RAW(16),\n"
        "  old_text LONG,\n"
        "  deptno NUMBER(2) CONSTRAINT every_type_dept_fk REFERENCES dept (deptno) ON DELETE CASCADE)",
        "COMMENT ON TABLE every_type IS 'One column of every type'",
        "COMMENT ON COLUMN every_type.code IS 'Business key'",
        "CREATE INDEX every_type_born_ix ON every_type (born DESC, id)",
        "CREATE VIEW every_type_v AS SELECT id, code, amount FROM every_type WHERE amount > 0",
        "COMMENT ON TABLE every_type_v IS 'Positive amounts'",
        "CREATE SEQUENCE every_type_seq START WITH 100 INCREMENT BY 10 MAXVALUE 100000 CACHE 5 CYCLE",
        "CREATE SYNONYM et FOR every_type",
        "CREATE OR REPLACE TRIGGER every_type_bi\n"
        "BEFORE INSERT OR UPDATE OF amount ON every_type\n"
        "FOR EACH ROW\n"
        "WHEN (new.amount > 100)\n"
        "BEGIN\n"
        "  :new.code := UPPER(:new.code);\n"
        "END;",
        "CREATE OR REPLACE PACKAGE pay AS\n"
        "  FUNCTION net(gross IN NUMBER, rate NUMBER DEFAULT 0.2) RETURN NUMBER;\n"
        "  PROCEDURE raise(p_empno emp.empno%TYPE, pct IN OUT NUMBER);\n"
        "END pay;",
        kPayBodyCreate,
        "CREATE TYPE numbers_t AS VARRAY(10) OF NUMBER",
        "CREATE TYPE point_t AS OBJECT (x NUMBER, y NUMBER, MEMBER FUNCTION norm RETURN NUMBER)",
        "GRANT SELECT ON every_type TO system",
        "CREATE PROCEDURE move_emp(p_empno IN NUMBER, p_old OUT VARCHAR2, p_count IN OUT NOCOPY PLS_INTEGER) IS\n"
        "BEGIN\n"
        "  NULL;\n"
        "END move_emp;",
    };
    for (const char* sql : script)
        Exec(*scott, sql);
    auto system = Open("system", "manager");
    // Created by SYSTEM after SCOTT's table exists; its owner is PUBLIC.
    Exec(*system, "CREATE PUBLIC SYNONYM every_type FOR scott.every_type");
}

}  // namespace dictionarytest
