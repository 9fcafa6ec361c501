/*
 * Reads whole files and decodes them by byte-order mark, falling back to UTF-8 or Latin-1 when
 * there is none. Writes whole files through a temporary file that is renamed over the target. Read
 * collects all bytes before Decode picks a converter, and WriteAtomic reports failures through an
 * optional error text built from errno.
 */
#include "app/services/TextFile.h"

#include "app/services/EncodingDetector.h"

#include <wx/filename.h>
#include <wx/strconv.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace TextFile {

bool Read(const wxString& path, wxString& text, NoBomAs noBom)
{
    text.clear();
    // A folder path fails here rather than at opening or reading.
    if (wxFileName::DirExists(path))
        return false;
    FILE* f = fopen(path.utf8_str(), "rb");
    if (!f)
        return false;
    std::string bytes;
    char buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        bytes.append(buf, n);
    // A read error gives false with the text left empty, never a partial text.
    const bool ok = !ferror(f);
    fclose(f);
    if (!ok)
        return false;
    text = Decode(bytes, noBom);
    return true;
}

wxString Decode(const std::string& bytes, NoBomAs noBom)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    // Only the first four bytes can carry a mark; shorter input is checked as it stands.
    const int kind = EncodingDetector::DetectBom(b, std::min<size_t>(bytes.size(), 4));
    // The mark is not part of the text: a 10-byte file with a 2-byte mark decodes 8 bytes.
    const size_t skip = EncodingDetector::BomLength(kind);
    const char* data = bytes.data() + skip;
    const size_t len = bytes.size() - skip;
    switch (kind) {
    case EncodingDetector::Utf8:
        return wxString::FromUTF8(data, len);
    case EncodingDetector::Utf16LE:
        return wxString(data, wxMBConvUTF16LE(), len);
    case EncodingDetector::Utf16BE:
        return wxString(data, wxMBConvUTF16BE(), len);
    case EncodingDetector::Utf32LE:
        return wxString(data, wxMBConvUTF32LE(), len);
    case EncodingDetector::Utf32BE:
        return wxString(data, wxMBConvUTF32BE(), len);
    default:
        if (noBom == NoBomAs::Latin1)
            return wxString(data, wxConvISO8859_1, len);
        return wxString::FromUTF8(data, len);
    }
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer buf = text.utf8_str();
    // The length comes from the buffer, so embedded null characters survive.
    return std::string(buf.data(), buf.length());
}

bool WriteAtomic(const wxString& path, const std::string& bytes, wxString* error, int mode)
{
    auto fail = [&](const wxString& what) {
        if (error)
            *error = wxString::Format("%s '%s': %s", what, path, wxString(strerror(errno)));
        return false;
    };
    // For "a.cfg" the temporary file is "a.cfg.tmp~", in the same folder, so the rename stays
    // within one file system.
    const wxString tmp = path + ".tmp~";
    ::unlink(tmp.utf8_str());  // a leftover temporary file must not lend its permissions
    // O_EXCL makes the file new, so it takes mode (less the umask).
    const int fd = ::open(tmp.utf8_str(), O_WRONLY | O_CREAT | O_EXCL, mode);
    if (fd < 0)
        return fail("can't create file");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            // errno is saved because close and unlink may change it, and the message must name the
            // first failure.
            const int saved = errno;
            ::close(fd);
            ::unlink(tmp.utf8_str());
            errno = saved;
            return fail("can't write file");
        }
        done += static_cast<size_t>(w);
    }
    // The data reaches the disk before the rename, so path holds either the old content or the
    // whole new content.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int saved = errno;
        ::unlink(tmp.utf8_str());
        errno = saved;
        return fail("can't write file");
    }
    if (::rename(tmp.utf8_str(), path.utf8_str()) != 0) {
        const int saved = errno;
        ::unlink(tmp.utf8_str());
        errno = saved;
        return fail("can't replace file");
    }
    return true;
}

}  // namespace TextFile
