/*
 * Wraps an OpenSSL cipher context for three-key DES in ECB mode without padding. SetKey sets the
 * context up for one direction, after which Process transforms whole blocks in place, any number
 * of times.
 */
#include "db/TripleDes.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>

TripleDes::TripleDes() : m_context(EVP_CIPHER_CTX_new()) {}

TripleDes::~TripleDes() { EVP_CIPHER_CTX_free(m_context); }

bool TripleDes::SetKey(const unsigned char* key, bool decipher)
{
    // Padding is switched off so that the output length equals the input length, which Process
    // then checks.
    m_ready = m_context && EVP_CipherInit_ex(m_context, EVP_des_ede3_ecb(), nullptr, key, nullptr, decipher ? 0 : 1) == 1 &&
              EVP_CIPHER_CTX_set_padding(m_context, 0) == 1;
    return m_ready;
}

bool TripleDes::Process(std::string& bytes)
{
    // The INT_MAX bound keeps the cast to int for EVP_CipherUpdate from overflowing.
    if (!m_ready || bytes.size() % kBlockLength != 0 || bytes.size() > INT_MAX)
        return false;
    std::string out(bytes.size(), '\0');
    int written = 0;
    if (EVP_CipherUpdate(m_context, reinterpret_cast<unsigned char*>(&out[0]), &written,
                         reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())) != 1 ||
        static_cast<size_t>(written) != bytes.size())
        return false;
    bytes.swap(out);
    // After the swap, out holds the input, which is wiped before it is freed.
    if (!out.empty())
        OPENSSL_cleanse(&out[0], out.size());  // the plain text of an encipherment
    return true;
}
