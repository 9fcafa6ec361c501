// The stub client library's own entry points, through which a test scripts the
// conversation and reads what the backend sent. A test resolves them with dlsym from the
// same library file the backend loads (dlopen hands out the one instance).
#pragma once

#define OCISTUB_CONTROL(X)                                                                     \
    /* Forgets scripts, users, output, the log and the handle count. */                        \
    X(void, ocistub_reset, (void))                                                             \
    X(void, ocistub_server, (const char* banner, unsigned release))                            \
    X(void, ocistub_client, (int major, int minor, int update, int patch, int port))           \
    /* Without users any user and password log on. */                                          \
    X(void, ocistub_user, (const char* user, const char* password, int expired))               \
    /* Every attach fails with this error. */                                                  \
    X(void, ocistub_reject_attach, (int code, const char* message))                            \
    /* Open sessions are lost: further calls fail with ORA-03113. */                           \
    X(void, ocistub_lose_sessions, (void))                                                     \
    /* A statement answered when its text is exactly `sql`; returns its number. */             \
    X(int, ocistub_script, (const char* sql))                                                  \
    /* A result column: the describe type code (SQLT_*), size, precision, scale, charset      \
       form (1 or 2). Named types: `type_name` as "SCHEMA.TYPE". */                            \
    X(void, ocistub_column, (int script, const char* name, int type, int size, int precision,  \
                             int scale, int charset_form, const char* type_name))              \
    /* A row: one text per column, null for NULL. Texts by column type: numbers as decimal    \
       text, DATE "YYYY-MM-DD HH:MI:SS", TIMESTAMP "YYYY-MM-DD HH:MI:SS.FFFFFFFFF[ +HH:MM]",  \
       RAW, BLOB and LONG RAW as hex, BFILE "DIR/name|hex" ("DIR/name" alone: missing file),  \
       REF CURSOR the number of the script that answers it. */                                 \
    X(void, ocistub_row, (int script, const char* const* cells, int count))                    \
    /* Execute fails; offset in characters of the statement text. */                           \
    X(void, ocistub_fail, (int script, int code, const char* message, int offset))             \
    X(void, ocistub_fetch_fail, (int script, int after_rows, int code, const char* message))   \
    X(void, ocistub_affected, (int script, unsigned rows))                                     \
    /* Out bind values, as cells; a cursor out bind names the script of its rows. */           \
    X(void, ocistub_out_bind, (int script, const char* name, const char* value))               \
    X(void, ocistub_out_cursor, (int script, const char* name, int cursor_script))             \
    X(void, ocistub_returning, (int script, const char* name, const char* const* values,       \
                                int count))                                                    \
    /* Execute waits until OCIBreak, then fails with ORA-01013. */                             \
    X(void, ocistub_block, (int script))                                                       \
    /* Lines DBMS_OUTPUT holds for the session's next reads. */                                \
    X(void, ocistub_output, (const char* const* lines, int count))                             \
    /* The calls received, one per line ("OCIStmtExecute <sql>", "  :NAME = value", ...). */   \
    X(const char*, ocistub_log, (void))                                                        \
    X(void, ocistub_clear_log, (void))                                                         \
    /* Handles and descriptors allocated and not freed (the environment included). */         \
    X(int, ocistub_live_handles, (void))                                                       \
    /* Waits up to timeout_ms until an Execute waits in ocistub_block; 1 when it does. */      \
    X(int, ocistub_wait_blocked, (int timeout_ms))
