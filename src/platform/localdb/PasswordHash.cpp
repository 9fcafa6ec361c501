/*
 * Derives and checks salted PBKDF2-HMAC-SHA-256 password hashes with OpenSSL. HashPassword draws a
 * random salt, fixes the iteration count and stores both beside the hash. VerifyPassword reruns
 * the derivation with the stored salt and count, so a record made with a different count still
 * verifies.
 */
#include "platform/localdb/PasswordHash.h"
#include "platform/localdb/SqlError.h"
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace localdb {

namespace {

constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string Derive(const std::string& password, const std::string& salt, int iterations)
{
    std::string out(kHashBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kHashBytes, reinterpret_cast<unsigned char*>(&out[0])) != 1)
        throw SqlError(600, "internal error code, arguments: [local database], [password hash]");
    return out;
}

}  // namespace

PasswordHash HashPassword(const std::string& password)
{
    PasswordHash h;
    h.salt.assign(kSaltBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(&h.salt[0]), kSaltBytes) != 1)
        throw SqlError(600, "internal error code, arguments: [local database], [random salt]");
    h.iterations = kIterations;
    h.hash = Derive(password, h.salt, h.iterations);
    return h;
}

bool VerifyPassword(const std::string& password, const PasswordHash& stored)
{
    // Rejects a record whose hash is not 32 bytes or whose count is not positive before deriving
    // anything, so the fixed-length compare never reads past the stored hash.
    if (stored.hash.size() != kHashBytes || stored.iterations <= 0)
        return false;
    const std::string candidate = Derive(password, stored.salt, stored.iterations);
    return CRYPTO_memcmp(candidate.data(), stored.hash.data(), kHashBytes) == 0;
}

}  // namespace localdb
