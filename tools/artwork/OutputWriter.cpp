/*
 * Writes a `PictureSet` to disk. `writePictureFiles` puts every non-embedded picture under the
 * program folder, in the subfolder for its destination, as a 24-bit BMP, or as an ICO when it
 * carries icon sizes. `writeEmbeddedSource` turns the embedded pictures into a C++ source file
 * holding one string literal per picture and a name-lookup table. `copyInto` copies a file
 * verbatim. Folders are created on demand, and any failure throws `runtime_error`.
 */
#include "OutputWriter.h"

#include "BitmapFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace artwork {
namespace {

QString folderOf(Destination destination) {
    switch (destination) {
    case Destination::Images1: return "images1";
    case Destination::Images2: return "images2";
    case Destination::Embedded: break;
    }
    // `Embedded` has no folder and yields an empty string; `writePictureFiles` skips such pictures
    // before asking.
    return {};
}

void ensureFolder(const QString& path) {
    if (!QDir().mkpath(path)) throw std::runtime_error("cannot create " + path.toStdString());
}

// Every byte as a three-digit octal escape: a string literal compiles far
// faster than an initializer list of the same size.
QByteArray asStringLiteral(const QByteArray& bytes) {
    QByteArray out;
    // Reserves 4 characters per byte; `size/16` covers the 7 quote-and-indent characters each
    // 40-byte line adds.
    out.reserve(bytes.size() * 4 + bytes.size() / 16);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Every 40 bytes, the line closes its literal and opens a new one; adjacent literals
        // concatenate into one array.
        if (i % 40 == 0) out.append(i == 0 ? "\n    \"" : "\"\n    \"");
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // Always three octal digits, so no escape can absorb the next one. For example, byte 200
        // gives 3, 1, 0, i.e. `\310`.
        const char escape[] = {'\\', char('0' + (byte >> 6)), char('0' + ((byte >> 3) & 7)), char('0' + (byte & 7))};
        out.append(escape, 4);
    }
    out.append("\"");
    return out;
}

// Rewrites a file only when its content changes, so that an unchanged
// source is not compiled again.
void writeIfChanged(const QString& path, const QByteArray& content) {
    QFile existing(path);
    // A missing or unreadable file fails to open and falls through to the write.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == content) return;
    // Closes the file before `writeFile` opens the same path.
    existing.close();
    writeFile(path, content);
}

} // namespace

OutputWriter::OutputWriter(QString programFolder, QString generatedFolder)
    : programFolder_(std::move(programFolder)), generatedFolder_(std::move(generatedFolder)) {}

void OutputWriter::writePictureFiles(const PictureSet& set) const {
    for (const Picture& picture : set.pictures()) {
        if (picture.destination == Destination::Embedded) continue;
        const QString folder = programFolder_ + "/" + folderOf(picture.destination);
        ensureFolder(folder);
        const QString path = folder + "/" + picture.name;
        // A picture with icon sizes becomes an ICO of those sizes; otherwise its single image
        // becomes a BMP.
        writeFile(path, picture.iconSizes.empty() ? encodeBmp24(picture.image) : encodeIco(picture.iconSizes));
    }
}

void OutputWriter::writeEmbeddedSource(const PictureSet& set) const {
    ensureFolder(generatedFolder_);
    QByteArray source = "// Written by the artwork generator at build time; edit the generator, not this file.\n"
                        "#include \"artwork/EmbeddedPictures.h\"\n\n"
                        "#include <array>\n\n"
                        "namespace artwork {\nnamespace {\n\n";
    QByteArray table;
    int count = 0;
    for (const Picture& picture : set.pictures()) {
        // Embedded pictures are numbered `picture0`, `picture1`, … in set order, so the table
        // entries and arrays line up by `count`.
        if (picture.destination != Destination::Embedded) continue;
        source += "const char picture" + QByteArray::number(count) +
            "[] =" + asStringLiteral(encodeBmp24(picture.image)) + ";\n\n";
        table += "    Entry{\"" + picture.name.toUtf8() + "\", picture" + QByteArray::number(count) +
            ", sizeof picture" + QByteArray::number(count) + " - 1},\n";
        ++count;
    }
    source += "struct Entry {\n    std::string_view name;\n    const char* bytes;\n    std::size_t size;\n};\n\n"
              "const std::array<Entry, " +
        QByteArray::number(count) + "> entries{\n" + table +
        "};\n\n"
        "}  // namespace\n\n"
        "std::span<const std::uint8_t> embeddedPicture(std::string_view name) {\n"
        "    for (const Entry& entry : entries)\n"
        "        if (entry.name == name)\n"
        "            return {reinterpret_cast<const std::uint8_t*>(entry.bytes), entry.size};\n"
        "    return {};\n"
        "}\n\n"
        "std::vector<std::string_view> embeddedPictureNames() {\n"
        "    std::vector<std::string_view> names;\n"
        "    for (const Entry& entry : entries)\n"
        "        names.push_back(entry.name);\n"
        "    return names;\n"
        "}\n\n"
        "}  // namespace artwork\n";
    // Leaves an identical file untouched, so its timestamp does not trigger a rebuild.
    writeIfChanged(generatedFolder_ + "/EmbeddedPictures.cpp", source);
}

void OutputWriter::copyInto(const QString& sourceFile, const QString& subfolder) const {
    QFile source(sourceFile);
    if (!source.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + sourceFile.toStdString());
    const QString folder = programFolder_ + "/" + subfolder;
    ensureFolder(folder);
    // The copy keeps the source's file name and overwrites any file of that name.
    writeFile(folder + "/" + QFileInfo(sourceFile).fileName(), source.readAll());
}

} // namespace artwork
