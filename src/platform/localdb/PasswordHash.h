// Salted password hashes of local database users (PBKDF2 with HMAC-SHA-256).
#pragma once
#include <string>

namespace localdb {

struct PasswordHash {
    std::string hash;  // raw bytes
    std::string salt;  // raw bytes
    int iterations = 0;
};

// A fresh random salt and the hash of the password with it.
PasswordHash HashPassword(const std::string& password);
// Compares in constant time.
bool VerifyPassword(const std::string& password, const PasswordHash& stored);

}  // namespace localdb
