#pragma once

#include "PictureSet.h"

#include <QString>

namespace artwork {

// Writes the drawn pictures where the program finds them: the image folders
// beside the program and a C++ source that embeds the rest.
class OutputWriter {
public:
    OutputWriter(QString programFolder, QString generatedFolder);

    void writePictureFiles(const PictureSet& set) const;
    void writeEmbeddedSource(const PictureSet& set) const;
    void copyInto(const QString& sourceFile, const QString& subfolder) const;

private:
    QString programFolder_;
    QString generatedFolder_;
};

} // namespace artwork
