// LOB and BFILE locators, and timestamp descriptors.
#include "StubState.h"
#include <cstdio>
#include <cstring>

using namespace stub;

namespace {

// Returns null for anything that is not a LOB or BFILE locator, and every entry point turns that
// into OCI_INVALID_HANDLE. The const_cast lets functions taking const locators share it.
Lob* AsLob(const void* p)
{
    auto* o = static_cast<Object*>(const_cast<void*>(p));
    return o && o->magic == 0x0C1D5EED && (o->type == OCI_DTYPE_LOB || o->type == OCI_DTYPE_FILE)
               ? static_cast<Lob*>(o)
               : nullptr;
}

// Applies the same check for the three timestamp descriptor kinds.
DateTimeValue* AsDateTime(const void* p)
{
    auto* o = static_cast<Object*>(const_cast<void*>(p));
    return o && o->magic == 0x0C1D5EED &&
                   (o->type == OCI_DTYPE_TIMESTAMP || o->type == OCI_DTYPE_TIMESTAMP_TZ ||
                    o->type == OCI_DTYPE_TIMESTAMP_LTZ)
               ? static_cast<DateTimeValue*>(o)
               : nullptr;
}

// kind is 0 until a locator is filled, so an unfilled locator counts as binary here.
bool IsClob(const Lob& lob)
{
    return lob.kind == SQLT_CLOB;
}

// Length in characters for CLOB, in bytes otherwise.
oraub8 LengthOf(const Lob& lob)
{
    // For "héllo" stored as 6 UTF-8 bytes, a CLOB reports 5 and a BLOB would report 6.
    return IsClob(lob) ? Utf8Length(lob.data->bytes) : lob.data->bytes.size();
}

// Covers a locator with no data, never filled or already freed as a temporary.
sword Unusable(OCIError* err)
{
    return Fail(err, 22275, "invalid LOB locator specified");
}

}  // namespace

sword OCILobGetLength2(OCISvcCtx*, OCIError* errhp, OCILobLocator* locp, oraub8* lenp)
{
    Lob* lob = AsLob(locp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    if (!lob->data)
        return Unusable(errhp);
    *lenp = LengthOf(*lob);
    return OCI_SUCCESS;
}

sword OCILobRead2(OCISvcCtx*, OCIError* errhp, OCILobLocator* locp, oraub8* byte_amtp, oraub8* char_amtp,
                  oraub8 offset, void* bufp, oraub8 bufl, ub1 piece, void*, OCICallbackLobRead2, ub2, ub1)
{
    Lob* lob = AsLob(locp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    if (!lob->data)
        return Unusable(errhp);
    Log("OCILobRead2 offset=" + std::to_string(offset) + " chars=" + std::to_string(*char_amtp) +
        " bytes=" + std::to_string(*byte_amtp) + " buffer=" + std::to_string(bufl));
    // Piecewise reads and callbacks are not simulated.
    if (piece != OCI_ONE_PIECE)
        return Fail(errhp, 24801, "ocistub: only one-piece reads");
    // A BFILE must be opened with OCILobFileOpen first.
    if (lob->kind == SQLT_BFILEE && !lob->open)
        return Fail(errhp, 22289, "cannot perform FILEREAD operation on an unopened file or LOB");
    const std::string& all = lob->data->bytes;
    // Offsets are 1-based, in characters for CLOB and bytes otherwise. An offset past the end
    // reports OCI_NO_DATA.
    if (offset < 1 || offset > LengthOf(*lob))
        return OCI_NO_DATA;
    size_t from = 0, to = 0;
    // For a CLOB "héllo" with offset 2 and char amount 3, from is 1 and to is 5: the 4 bytes of
    // "éll". Utf8Offset stops at the end when the amount runs past it.
    if (IsClob(*lob)) {
        from = Utf8Offset(all, static_cast<size_t>(offset - 1));
        to = Utf8Offset(all, static_cast<size_t>(offset - 1 + *char_amtp));
    } else {
        // Binary amounts are clamped to what remains: asking for 10 bytes at offset 5 of an 8-byte
        // BLOB copies 4.
        from = static_cast<size_t>(offset - 1);
        to = std::min(all.size(), from + static_cast<size_t>(*byte_amtp));
    }
    // A buffer that is too small fails outright, without a partial copy.
    if (to - from > bufl)
        return Fail(errhp, 24345, "ocistub: the read buffer is too small");
    // Both amounts are written back: the bytes copied, and the characters for a CLOB or 0
    // otherwise.
    std::memcpy(bufp, all.data() + from, to - from);
    *byte_amtp = to - from;
    *char_amtp = IsClob(*lob) ? Utf8Length(all.substr(from, to - from)) : 0;
    return OCI_SUCCESS;
}

sword OCILobWriteAppend2(OCISvcCtx*, OCIError* errhp, OCILobLocator* lobp, oraub8* byte_amtp, oraub8* char_amtp,
                         void* bufp, oraub8 bufl, ub1 piece, void*, OCICallbackLobWrite2, ub2, ub1)
{
    Lob* lob = AsLob(lobp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    if (!lob->data)
        return Unusable(errhp);
    // BFILEs are read-only.
    if (lob->kind == SQLT_BFILEE)
        return Fail(errhp, 22286, "insufficient privileges on file or directory to perform FILEWRITE operation");
    // The whole write must come in one call and fit in the buffer given.
    if (piece != OCI_ONE_PIECE || *byte_amtp > bufl)
        return Fail(errhp, 24801, "ocistub: only one-piece writes of the buffer");
    const std::string bytes(static_cast<const char*>(bufp), static_cast<size_t>(*byte_amtp));
    // Locators assigned from a persistent LOB share this data, so the append is seen through all
    // of them.
    lob->data->bytes += bytes;
    *char_amtp = IsClob(*lob) ? Utf8Length(bytes) : 0;
    Log("OCILobWriteAppend2 bytes=" + std::to_string(bytes.size()));
    return OCI_SUCCESS;
}

sword OCILobTrim2(OCISvcCtx*, OCIError* errhp, OCILobLocator* locp, oraub8 newlen)
{
    Lob* lob = AsLob(locp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    if (!lob->data)
        return Unusable(errhp);
    std::string& all = lob->data->bytes;
    // newlen is in characters for CLOB and bytes otherwise, and a BLOB is never extended. Trimming
    // the CLOB "héllo" to 2 keeps the 3 bytes of "hé".
    all.resize(IsClob(*lob) ? Utf8Offset(all, static_cast<size_t>(newlen)) : std::min<size_t>(all.size(), newlen));
    return OCI_SUCCESS;
}

sword OCILobCreateTemporary(OCISvcCtx*, OCIError*, OCILobLocator* locp, ub2, ub1 csfrm, ub1 lobtype, boolean,
                            OCIDuration)
{
    Lob* lob = AsLob(locp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    // Any type other than OCI_TEMP_BLOB becomes a CLOB. Fresh empty data replaces whatever the
    // locator held, detaching it from other locators.
    lob->kind = lobtype == OCI_TEMP_BLOB ? SQLT_BLOB : SQLT_CLOB;
    lob->charsetForm = csfrm;
    lob->data = std::make_shared<LobData>();
    lob->temporary = true;
    Log("OCILobCreateTemporary");
    return OCI_SUCCESS;
}

sword OCILobFreeTemporary(OCISvcCtx*, OCIError* errhp, OCILobLocator* locp)
{
    Lob* lob = AsLob(locp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    // Only temporary locators can be freed this way. Afterwards the locator has no data, so later
    // calls report an unusable locator.
    if (!lob->temporary)
        return Fail(errhp, 22275, "invalid LOB locator specified");
    lob->temporary = false;
    lob->data.reset();
    Log("OCILobFreeTemporary");
    return OCI_SUCCESS;
}

sword OCILobIsTemporary(OCIEnv*, OCIError*, OCILobLocator* locp, boolean* is_temporary)
{
    Lob* lob = AsLob(locp);
    if (!lob)
        return OCI_INVALID_HANDLE;
    *is_temporary = lob->temporary ? 1 : 0;
    return OCI_SUCCESS;
}

sword OCILobLocatorAssign(OCISvcCtx*, OCIError* errhp, const OCILobLocator* src_locp, OCILobLocator** dst_locpp)
{
    Lob* source = AsLob(src_locp);
    // The target must already be an allocated locator; a null destination pointer counts as an
    // invalid handle.
    Lob* target = dst_locpp ? AsLob(*dst_locpp) : nullptr;
    if (!source || !target)
        return OCI_INVALID_HANDLE;
    if (!source->data)
        return Unusable(errhp);
    target->kind = source->kind;
    target->charsetForm = source->charsetForm;
    // A temporary LOB is copied; a persistent one is one value seen through two locators.
    target->data = source->temporary ? std::make_shared<LobData>(*source->data) : source->data;
    target->temporary = source->temporary;
    // The copy starts closed, so a BFILE must be opened again through the new locator.
    target->open = false;
    return OCI_SUCCESS;
}

sword OCILobFileOpen(OCISvcCtx*, OCIError* errhp, OCILobLocator* filep, ub1 mode)
{
    Lob* lob = AsLob(filep);
    // Requires a BFILE locator that already has data.
    if (!lob || lob->kind != SQLT_BFILEE || !lob->data)
        return OCI_INVALID_HANDLE;
    Log("OCILobFileOpen mode=" + std::to_string(mode));
    // A file marked as not existing fails to open, and the locator stays closed.
    if (!lob->data->exists)
        return Fail(errhp, 22288, "file or LOB operation FILEOPEN failed\nNo such file or directory");
    lob->open = true;
    return OCI_SUCCESS;
}

// Closing never fails for a BFILE locator, whether it was open or not.
sword OCILobFileClose(OCISvcCtx*, OCIError*, OCILobLocator* filep)
{
    Lob* lob = AsLob(filep);
    if (!lob || lob->kind != SQLT_BFILEE)
        return OCI_INVALID_HANDLE;
    Log("OCILobFileClose");
    lob->open = false;
    return OCI_SUCCESS;
}

sword OCILobFileGetName(OCIEnv*, OCIError* errhp, const OCILobLocator* filep, OraText* dir_alias, ub2* d_length,
                        OraText* filename, ub2* f_length)
{
    Lob* lob = AsLob(filep);
    if (!lob || lob->kind != SQLT_BFILEE || !lob->data)
        return OCI_INVALID_HANDLE;
    const std::string& dir = lob->data->directory;
    const std::string& name = lob->data->name;
    // d_length and f_length carry buffer capacities in and copied lengths out. No terminator is
    // written, so callers rely on the lengths.
    if (dir.size() > *d_length || name.size() > *f_length)
        return Fail(errhp, 22285, "ocistub: name buffers too small");
    std::memcpy(dir_alias, dir.data(), dir.size());
    std::memcpy(filename, name.data(), name.size());
    *d_length = static_cast<ub2>(dir.size());
    *f_length = static_cast<ub2>(name.size());
    return OCI_SUCCESS;
}

sword OCIDateTimeConstruct(void*, OCIError* err, OCIDateTime* datetime, sb2 year, ub1 month, ub1 day, ub1 hour,
                           ub1 min, ub1 sec, ub4 fsec, OraText* timezone, size_t timezone_length)
{
    DateTimeValue* t = AsDateTime(datetime);
    if (!t)
        return OCI_INVALID_HANDLE;
    // Only these field ranges are checked; the year and fraction are taken as given.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || min > 59 || sec > 59)
        return Fail(err, 1858, "ocistub: invalid datetime");
    t->year = year;
    t->month = month;
    t->day = day;
    t->hour = hour;
    t->minute = min;
    t->second = sec;
    t->fraction = fsec;
    t->tzHour = t->tzMinute = 0;
    // The zone's first character is read as its sign and skipped: "+05:30" gives 5 and 30, and
    // "-03:30" gives -3 and -30, so both parts carry the sign. Without a zone the offset stays
    // zero.
    if (timezone && timezone_length) {
        const std::string zone(reinterpret_cast<const char*>(timezone), timezone_length);
        int hh = 0, mm = 0;
        std::sscanf(zone.c_str() + 1, "%d:%d", &hh, &mm);
        t->tzHour = zone[0] == '-' ? -hh : hh;
        t->tzMinute = zone[0] == '-' ? -mm : mm;
    }
    return OCI_SUCCESS;
}

// Returns the fields stored by OCIDateTimeConstruct, narrowed to the API's types.
sword OCIDateTimeGetDate(void*, OCIError*, const OCIDateTime* datetime, sb2* year, ub1* month, ub1* day)
{
    DateTimeValue* t = AsDateTime(datetime);
    if (!t)
        return OCI_INVALID_HANDLE;
    *year = static_cast<sb2>(t->year);
    *month = static_cast<ub1>(t->month);
    *day = static_cast<ub1>(t->day);
    return OCI_SUCCESS;
}

sword OCIDateTimeGetTime(void*, OCIError*, OCIDateTime* datetime, ub1* hour, ub1* min, ub1* sec, ub4* fsec)
{
    DateTimeValue* t = AsDateTime(datetime);
    if (!t)
        return OCI_INVALID_HANDLE;
    *hour = static_cast<ub1>(t->hour);
    *min = static_cast<ub1>(t->minute);
    *sec = static_cast<ub1>(t->second);
    *fsec = t->fraction;
    return OCI_SUCCESS;
}

sword OCIDateTimeGetTimeZoneOffset(void*, OCIError* err, const OCIDateTime* datetime, sb1* hour, sb1* min)
{
    DateTimeValue* t = AsDateTime(datetime);
    if (!t)
        return OCI_INVALID_HANDLE;
    // A plain TIMESTAMP carries no zone, so asking for its offset fails. The TZ and LTZ kinds
    // return the stored offset.
    if (t->type == OCI_DTYPE_TIMESTAMP)
        return Fail(err, 1878, "specified field not found in datetime or interval");
    *hour = static_cast<sb1>(t->tzHour);
    *min = static_cast<sb1>(t->tzMinute);
    return OCI_SUCCESS;
}
