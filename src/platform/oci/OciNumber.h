// Oracle NUMBER values in their external VARNUM form (a length byte, then the exponent
// byte and up to 20 base-100 digits), read and written as exact decimal text, so that no
// digit depends on a double or on the session's NLS settings.
#pragma once
#include <wx/string.h>

namespace ociclient {

constexpr int kVarnumSize = 22;

// "Inf" and "-Inf" for the infinities; false when the bytes are not a VARNUM.
bool VarnumToText(const unsigned char* varnum, wxString& out);

// Plain decimal text (Datum rules) to VARNUM; digits beyond the 40 a NUMBER holds are
// rounded. False when the text is not decimal or its magnitude is out of NUMBER's range.
bool TextToVarnum(const wxString& decimal, unsigned char* varnum);

}  // namespace ociclient
