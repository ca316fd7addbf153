#pragma once
#include <QImage>
#include <QSizeF>
#include <QString>

#include <vector>

// What a printed PDF file holds, read with the system's PDF tools: its
// metadata and its pages as pictures.
struct PdfInfo {
    int pages = -1; // -1 when the file is no readable PDF
    QString title;
    QSizeF pageSizePoints; // of the first page, in points of 1/72 inch
};

PdfInfo readPdfInfo(const QString& path);
// Every page as a picture at dotsPerInch, first page first.
std::vector<QImage> pdfPagePictures(const QString& path, int dotsPerInch);
// Every page as an 8-bit grey picture at dotsPerInch, each pixel of a
// picture in the file on one pixel of the page where the two grids meet.
std::vector<QImage> pdfPageGreyPictures(const QString& path, int dotsPerInch);
// How many pixels of the picture are darker than mid grey.
int darkPixels(const QImage& picture);
