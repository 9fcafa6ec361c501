// The content every new local database starts with: the users SYS (owner of DUAL and the
// dictionary, no logon), SYSTEM (password manager, DBA rights) and SCOTT (password
// tiger) with the classic demo tables.
#include "platform/localdb/Database.h"
#include "platform/localdb/Dictionary.h"
#include "platform/localdb/OraDate.h"
#include "platform/localdb/PasswordHash.h"
#include "platform/localdb/Session.h"
#include "platform/localdb/SqliteUtil.h"
#include "platform/localdb/StatementRunner.h"

namespace localdb {

namespace {

// Inserts one row straight into ldb_users, outside the SQL layer, so the caller must already have
// begun a write. With a password, the hash, salt and iteration count come from HashPassword. With
// a null password, hash and salt are NULL, iterations 0 and can_login 0, which is how SYS ends up
// with no logon. Every account starts OPEN and is stamped with the current time.
void AddUser(Session& sys, std::int64_t id, const std::string& name, const char* password, bool dba)
{
    SqliteStmt s(sys.Db(), "INSERT INTO ldb_users(user_id, username, password_hash, password_salt, "
                           "password_iterations, account_status, is_dba, can_login, created) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, 'OPEN', ?6, ?7, ?8)");
    s.Bind(1, id).Bind(2, name);
    if (password) {
        const PasswordHash h = HashPassword(password);
        s.BindBlob(3, h.hash.data(), static_cast<int>(h.hash.size()));
        s.BindBlob(4, h.salt.data(), static_cast<int>(h.salt.size()));
        s.Bind(5, h.iterations);
    } else {
        s.BindNull(3).BindNull(4).Bind(5, 0);
    }
    s.Bind(6, dba ? 1 : 0).Bind(7, password ? 1 : 0).Bind(8, StoredDate(Now()));
    s.Run();
}

// Run in order in SCOTT's schema. DEPT must exist before EMP's REFERENCES DEPT can name it, and
// DEPT's rows come before EMP's so each DEPTNO in EMP has a parent row. The closing COMMIT ends
// the transaction the INSERTs opened. Each entry goes through RunStatement like a user's
// statement, so the CREATE TABLEs record their columns and constraints in the catalog.
const char* const kDemoScript[] = {
    "CREATE TABLE DEPT (DEPTNO NUMBER(2) CONSTRAINT PK_DEPT PRIMARY KEY, DNAME VARCHAR2(14), LOC VARCHAR2(13))",
    "CREATE TABLE EMP (EMPNO NUMBER(4) CONSTRAINT PK_EMP PRIMARY KEY, ENAME VARCHAR2(10), JOB VARCHAR2(9), "
    "MGR NUMBER(4), HIREDATE DATE, SAL NUMBER(7,2), COMM NUMBER(7,2), "
    "DEPTNO NUMBER(2) CONSTRAINT FK_DEPTNO REFERENCES DEPT)",
    "CREATE TABLE BONUS (ENAME VARCHAR2(10), JOB VARCHAR2(9), SAL NUMBER, COMM NUMBER)",
    "CREATE TABLE SALGRADE (GRADE NUMBER, LOSAL NUMBER, HISAL NUMBER)",
    "INSERT INTO DEPT VALUES (10, 'ACCOUNTING', 'NEW YORK')",
    "INSERT INTO DEPT VALUES (20, 'RESEARCH', 'DALLAS')",
    "INSERT INTO DEPT VALUES (30, 'SALES', 'CHICAGO')",
    "INSERT INTO DEPT VALUES (40, 'OPERATIONS', 'BOSTON')",
    "INSERT INTO EMP VALUES (7369, 'SMITH', 'CLERK', 7902, TO_DATE('17-12-1980', 'DD-MM-YYYY'), 800, NULL, 20)",
    "INSERT INTO EMP VALUES (7499, 'ALLEN', 'SALESMAN', 7698, TO_DATE('20-2-1981', 'DD-MM-YYYY'), 1600, 300, 30)",
    "INSERT INTO EMP VALUES (7521, 'WARD', 'SALESMAN', 7698, TO_DATE('22-2-1981', 'DD-MM-YYYY'), 1250, 500, 30)",
    "INSERT INTO EMP VALUES (7566, 'JONES', 'MANAGER', 7839, TO_DATE('2-4-1981', 'DD-MM-YYYY'), 2975, NULL, 20)",
    "INSERT INTO EMP VALUES (7654, 'MARTIN', 'SALESMAN', 7698, TO_DATE('28-9-1981', 'DD-MM-YYYY'), 1250, 1400, 30)",
    "INSERT INTO EMP VALUES (7698, 'BLAKE', 'MANAGER', 7839, TO_DATE('1-5-1981', 'DD-MM-YYYY'), 2850, NULL, 30)",
    "INSERT INTO EMP VALUES (7782, 'CLARK', 'MANAGER', 7839, TO_DATE('9-6-1981', 'DD-MM-YYYY'), 2450, NULL, 10)",
    "INSERT INTO EMP VALUES (7788, 'SCOTT', 'ANALYST', 7566, TO_DATE('19-4-1987', 'DD-MM-YYYY'), 3000, NULL, 20)",
    "INSERT INTO EMP VALUES (7839, 'KING', 'PRESIDENT', NULL, TO_DATE('17-11-1981', 'DD-MM-YYYY'), 5000, NULL, 10)",
    "INSERT INTO EMP VALUES (7844, 'TURNER', 'SALESMAN', 7698, TO_DATE('8-9-1981', 'DD-MM-YYYY'), 1500, 0, 30)",
    "INSERT INTO EMP VALUES (7876, 'ADAMS', 'CLERK', 7788, TO_DATE('23-5-1987', 'DD-MM-YYYY'), 1100, NULL, 20)",
    "INSERT INTO EMP VALUES (7900, 'JAMES', 'CLERK', 7698, TO_DATE('3-12-1981', 'DD-MM-YYYY'), 950, NULL, 30)",
    "INSERT INTO EMP VALUES (7902, 'FORD', 'ANALYST', 7566, TO_DATE('3-12-1981', 'DD-MM-YYYY'), 3000, NULL, 20)",
    "INSERT INTO EMP VALUES (7934, 'MILLER', 'CLERK', 7782, TO_DATE('23-1-1982', 'DD-MM-YYYY'), 1300, NULL, 10)",
    "INSERT INTO SALGRADE VALUES (1, 700, 1200)",
    "INSERT INTO SALGRADE VALUES (2, 1201, 1400)",
    "INSERT INTO SALGRADE VALUES (3, 1401, 2000)",
    "INSERT INTO SALGRADE VALUES (4, 2001, 3000)",
    "INSERT INTO SALGRADE VALUES (5, 3001, 9999)",
    "COMMIT",
};

// Step 1 of a new database. The users are written into the catalog and committed first, so the
// statements that follow start with the session's transaction ended, as the DDL path expects, and
// can find SCOTT as a schema.
void BaseContent(Session& sys)
{
    sys.BeginWrite();
    AddUser(sys, 0, "SYS", nullptr, true);
    AddUser(sys, 5, "SYSTEM", "manager", true);
    AddUser(sys, 54, "SCOTT", "tiger", false);
    sys.Commit();
    // DUAL is created in the session's current schema, which must be SYS here for the synonym's
    // target SYS.DUAL to exist.
    RunStatement(sys, "CREATE TABLE DUAL (DUMMY VARCHAR2(1))");
    RunStatement(sys, "INSERT INTO DUAL VALUES ('X')");
    // Commits DUAL's one row before the synonym is created.
    RunStatement(sys, "COMMIT");
    RunStatement(sys, "CREATE PUBLIC SYNONYM DUAL FOR SYS.DUAL");
    // The demo tables belong to SCOTT.
    sys.SetSchema("SCOTT");
    for (const char* sql : kDemoScript)
        RunStatement(sys, sql);
    // Puts the session back in SYS, the schema DUAL was created in.
    sys.SetSchema("SYS");
}

}  // namespace

// The numbered steps a new database runs, in order. DictionaryContent comes second because it
// updates the SYS and SYSTEM rows and grants to the users that step 1 inserts. The list is built
// once, on first call.
const std::vector<SchemaStep>& SchemaSteps()
{
    static const std::vector<SchemaStep> steps = {
        {1, BaseContent},
        {2, DictionaryContent},
    };
    return steps;
}

}  // namespace localdb
