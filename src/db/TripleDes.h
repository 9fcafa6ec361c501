// Triple DES with three independent keys (encipher with key 1, decipher with key 2,
// encipher with key 3), each 8-byte block on its own: no chaining, no padding.
#pragma once
#include <string>

struct evp_cipher_ctx_st;

class TripleDes {
public:
    static constexpr size_t kKeyLength = 24;
    static constexpr size_t kBlockLength = 8;

    TripleDes();
    ~TripleDes();
    TripleDes(const TripleDes&) = delete;
    TripleDes& operator=(const TripleDes&) = delete;

    // key: kKeyLength bytes, keys 1, 2 and 3 in that order. False when the cipher is missing.
    bool SetKey(const unsigned char* key, bool decipher);
    // Enciphers or deciphers bytes in place; false (bytes unchanged) without a key or
    // when the length is not a multiple of kBlockLength.
    bool Process(std::string& bytes);

private:
    evp_cipher_ctx_st* m_context;
    bool m_ready = false;
};
