#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The signed list of an update's files. Text, UTF-8, one entry a line:
//
//   VELMORIX-UPDATE 1
//   product <product key>
//   details <file name>                      (optional)
//   file <mode> <size> <sha256 hex> <path>   (one per file)
//
// <mode> is octal (755 or 644), <path> is relative to the installation folder
// with '/' between components and runs to the end of the line. The signature
// is a detached Ed25519 signature over the manifest's exact bytes, stored
// base64-encoded beside it.
struct ManifestFile {
    QString path;
    quint64 size = 0;
    QByteArray sha256; // 32 raw bytes
    bool executable = false;
};

struct Manifest {
    QString product;
    QString detailsFileName;
    QList<ManifestFile> files;
};

inline const QByteArray kManifestHeader("VELMORIX-UPDATE 1");
inline const QString kManifestName = QStringLiteral("update.manifest");
inline const QString kSignatureName = QStringLiteral("update.manifest.sig");

// True when path is a plain relative path that stays inside the folder it is
// resolved against: no absolute path, no "." or ".." component, no empty
// component, no backslash or control character.
bool IsSafeRelativePath(const QString &path);

// Checks the signature against the public key (32 raw bytes); false on any
// malformed input.
bool VerifyManifestSignature(const QByteArray &manifest, const QByteArray &signatureBase64,
                             const QByteArray &publicKey);

// Parses a manifest whose signature was checked. Fails (nullopt, with the
// reason in *error) on unknown lines, unsafe or duplicate paths and bad sizes
// or hashes.
std::optional<Manifest> ParseManifest(const QByteArray &text, QString *error = nullptr);

// Writes the manifest text of the given files.
QByteArray FormatManifest(const Manifest &manifest);

// Describes every regular file under folder (except the manifest and its
// signature) with its size, hash and mode.
Manifest DescribeFolder(const QString &folder, const QString &product, const QString &detailsFileName);

// Base64 of the detached signature of text by secretKey (64 raw bytes).
QByteArray SignManifest(const QByteArray &text, const QByteArray &secretKey);

// SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray FileSha256(const QString &path);
