// One bind variable of a statement: the value copied at bind time, the buffers OCI reads
// and writes at Execute, and what came back.
#pragma once
#include "db/driver/Datum.h"
#include "platform/oci/OciSession.h"
#include <string>
#include <vector>

namespace ociclient {

class OciBind {
public:
    enum class Kind { Value, Cursor, Returning };

    // Throws for values that cannot be bound (a Number that is not decimal text, a type
    // with no bind form).
    OciBind(const wxString& name, Kind kind, const dbdriver::Datum& value,
            dbdriver::BindDirection direction, int maxChars);
    ~OciBind();
    OciBind(const OciBind&) = delete;
    OciBind& operator=(const OciBind&) = delete;

    // The name in upper case without the colon: binds are matched by it.
    static wxString KeyOf(const wxString& name);
    const wxString& Key() const { return m_key; }
    Kind GetKind() const { return m_kind; }
    dbdriver::BindDirection Direction() const { return m_direction; }

    // Builds the buffers and binds them by name on `stmt` (OCIBindByName; RETURNING
    // values through OCIBindDynamic).
    void Bind(OciSession& session, oci::OCIStmt* stmt, const wxString& sql);
    // After Execute: reads Out and InOut values.
    void ReadBack(const std::shared_ptr<OciSession>& session);
    // The value after Execute (the bound value for In).
    const dbdriver::Datum& Value() const { return m_value; }
    // Cursor binds: the opened cursor's handle, handed over once.
    oci::OCIStmt* TakeCursor();
    // RETURNING values, one per affected row.
    const std::vector<dbdriver::Datum>& Returned() const { return m_returned; }

    // Frees what Bind allocated; temporary LOBs only while the session is open.
    void Release(OciSession& session);

private:
    wxString m_key;
    std::string m_placeholder;  // ":NAME" in UTF-8
    Kind m_kind;
    dbdriver::Datum m_value;
    dbdriver::BindDirection m_direction;
    int m_maxChars;

    oci::ub2 m_dty = 0;
    std::vector<char> m_buffer;
    oci::sb2 m_ind = 0;
    oci::ub2 m_alen = 0;
    oci::ub2 m_rcode = 0;
    void* m_handle = nullptr;       // LOB or timestamp descriptor, or cursor statement
    oci::ub4 m_handleType = 0;      // its descriptor or handle type
    bool m_temporaryLob = false;
    bool m_cursorTaken = false;

    // RETURNING: one slot of m_rowBytes per returned row, filled from OCI's callbacks,
    // which read the row count through an error handle of their own.
    const oci::Api* m_api = nullptr;
    oci::OCIError* m_callbackErr = nullptr;
    size_t m_rowBytes = 0;
    std::vector<char> m_rows;
    std::vector<oci::ub4> m_rowLengths;
    std::vector<oci::sb2> m_rowInds;
    std::vector<oci::ub2> m_rowCodes;
    oci::ub4 m_rowCount = 0;
    oci::sb2 m_nullInd = -1;
    std::vector<dbdriver::Datum> m_returned;

    bool IsOutput() const { return m_direction != dbdriver::BindDirection::In; }
    void Prepare(OciSession& session);
    void PrepareLob(OciSession& session);
    static oci::sb4 InCallback(void* context, oci::OCIBind* bind, oci::ub4 iteration, oci::ub4 index,
                               void** buffer, oci::ub4* length, oci::ub1* piece, void** indicator);
    static oci::sb4 OutCallback(void* context, oci::OCIBind* bind, oci::ub4 iteration, oci::ub4 index,
                                void** buffer, oci::ub4** length, oci::ub1* piece, void** indicator,
                                oci::ub2** code);
};

}  // namespace ociclient
