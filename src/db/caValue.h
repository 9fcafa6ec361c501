// The value of one result cell or one bind value.
#pragma once
#include "db/driver/DriverTypes.h"
#include <wx/buffer.h>
#include <wx/string.h>
#include <memory>
#include <vector>

// Shared, reference-counted bytes: copies share the storage.
using caBinaryBuffer = wxMemoryBuffer;

class caValue {
public:
    enum Kind { kInt = 0, kDouble = 1, kLong = 2, kString = 3, kBinary = 4, kNull = 5 };

    caValue();                          // null
    caValue(int v);                     // int
    caValue(long v);                    // long
    caValue(double v);                  // double
    caValue(const wxString& v);         // string
    caValue(const char* v);             // string, by the toolkit's default conversion
    caValue(const wxChar* v);           // string
    caValue(const caBinaryBuffer& v);   // binary, sharing the buffer
    // Copies kind and payload (a binary payload is shared); not the children.
    caValue(const caValue& other);
    caValue& operator=(const caValue& other);
    // Moves keep the children.
    caValue(caValue&& other) noexcept = default;
    caValue& operator=(caValue&& other) noexcept = default;
    ~caValue();

    // A NUMBER read from the server: the double kind, but shown with every digit of the
    // exact decimal text instead of 15 significant digits.
    static caValue FromDecimal(const wxString& decimalText);
    // A new binary value holding a copy of the bytes.
    static std::unique_ptr<caValue> FromBinary(const void* bytes, size_t length);
    // A DATE or TIMESTAMP read from the server: the string kind holding its display text, which
    // may drop the century, the seconds or fractions, and beside it the exact value, which a
    // date or timestamp bind takes instead of the text.
    static caValue FromExactDate(const wxString& text, const dbdriver::Timestamp& exact);

    int GetKind() const { return m_kind; }
    bool IsInt() const { return m_kind == kInt; }
    bool IsDouble() const { return m_kind == kDouble; }
    bool IsString() const { return m_kind == kString; }
    // The null kind, or a string that is empty.
    bool IsNull() const;
    // The exact value of FromExactDate; null for every other value.
    const dbdriver::Timestamp* GetExactDate() const { return m_exactDate.get(); }

    int AsInt() const;
    double AsDouble() const;
    wxString ToString() const;
    wxString AsString() const { return ToString(); }
    // The bytes of a binary value (shared). A null value becomes an empty binary value.
    // Throws the wide C string "Tried to convert non binary value to binary" otherwise.
    caBinaryBuffer& AsBinary();

    // Attributes of an object, elements of a collection, the file name of a BFILE.
    void AddChild(std::unique_ptr<caValue> child);
    size_t GetChildCount() const { return m_children.size(); }
    const caValue& GetChild(size_t index) const { return *m_children.at(index); }

private:
    int m_kind = kNull;
    long m_integer = 0;  // kInt (within int range) and kLong
    double m_double = 0;
    wxString m_text;     // kString; kDouble: exact decimal text when read from the server
    caBinaryBuffer m_buffer;
    std::shared_ptr<const dbdriver::Timestamp> m_exactDate;  // copies share it: it never changes
    std::vector<std::unique_ptr<caValue>> m_children;
};
