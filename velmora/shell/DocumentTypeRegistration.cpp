/*
 * Produces the mime package and desktop entry texts and the icon-theme PNGs, and writes each under
 * the data folder only when its content differs. Which files changed decides which refresh tools
 * run. The overload without arguments supplies the user's folder, the running program and
 * images1/doc.ico, and swallows every exception.
 */
#include "velmora/shell/DocumentTypeRegistration.h"

#include "platform/sys/AtomicFile.h"
#include "platform/sys/ProgramFolder.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vl {

namespace {

namespace fs = std::filesystem;

constexpr const char* kIconName = "application-x-velmora2-document";

std::string mimePackage() {
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                       "  <mime-type type=\"") +
        kDocumentMimeType +
        "\">\n"
        "    <comment>Velmora2 Document</comment>\n"
        "    <icon name=\"" +
        kIconName +
        "\"/>\n"
        "    <glob pattern=\"*.vl2\"/>\n"
        "  </mime-type>\n"
        "</mime-info>\n";
}

// %f lets the desktop pass one file path. The program path goes through desktopExecArgument so
// that its own '%' and quotes survive.
std::string desktopEntry(const std::string& executablePath) {
    return std::string("[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=Velmora\n"
                       "Comment=Music notation editor\n"
                       "Exec=") +
        desktopExecArgument(executablePath) +
        " %f\n"
        "Icon=" +
        kIconName +
        "\n"
        "MimeType=" +
        kDocumentMimeType +
        ";\n"
        "Terminal=false\n"
        "Categories=AudioVideo;Audio;Midi;\n";
}

std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// Rewrites a file only when its content differs; answers whether it did.
bool writeWhenDifferent(const fs::path& path, const std::string& content) {
    std::error_code error;
    // Comparing whole contents avoids rewrites, so the tools below run only after real changes.
    if (fs::is_regular_file(path, error) && readWhole(path) == content) return false;
    fs::create_directories(path.parent_path(), error);
    try {
        platform::writeFileAtomically(path.string(), content);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The document icon at each size the icon file holds, as PNG files of the
// icon theme.
std::vector<RegistrationFile> iconFiles(const std::string& iconFile) {
    std::vector<RegistrationFile> files;
    QImageReader reader(QString::fromStdString(iconFile));
    // At least one read is tried, even when imageCount reports none.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        // Images after the first need jumpToNextImage; when that fails, or a read gives a null
        // image, the loop ends.
        if (i > 0 && !reader.jumpToNextImage()) break;
        const QImage image = reader.read();
        if (image.isNull()) break;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) continue;
        // The size folder comes from the image's own size, e.g. a 32 by 32 image goes to
        // icons/hicolor/32x32/mimetypes.
        const std::string size = std::to_string(image.width()) + "x" + std::to_string(image.height());
        files.push_back({"icons/hicolor/" + size + "/mimetypes/" + kIconName + ".png", png.toStdString()});
    }
    return files;
}

// Runs a tool found on the PATH with one argument, without a shell, and
// waits for it; a tool that is missing or fails changes nothing here.
void runTool(const char* tool, const std::string& argument) {
    std::vector<char*> argv = {const_cast<char*>(tool), const_cast<char*>(argument.c_str()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The tool's output and errors go to /dev/null so they never mix with the program's.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawnp(&child, tool, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        // Retries waitpid when a signal interrupts it, so the call returns only after the child
        // has ended or the wait fails for another reason.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    }
    posix_spawn_file_actions_destroy(&actions);
}

} // namespace

std::string desktopExecArgument(std::string_view argument) {
    std::string quoted = "\"";
    for (const char c : argument) {
        // Inside the quotes, '"', '`', '$' and '\' get a backslash and '%' is doubled. The second
        // pass then escapes the string value, so backslashes double and newline, tab and carriage
        // return become \n, \t and \r: a$%b becomes "a\$%%b", then "a\\$%%b".
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (const char c : quoted) {
        switch (c) {
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\t': escaped += "\\t"; break;
        case '\r': escaped += "\\r"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

std::vector<RegistrationFile> documentTypeFiles(const std::string& executablePath) {
    return {{"mime/packages/velmora.xml", mimePackage()},
            {"applications/velmora.desktop", desktopEntry(executablePath)}};
}

std::string userDataFolder() {
    // XDG_DATA_HOME counts only when set to an absolute path. Otherwise HOME with /.local/share is
    // used, and a missing HOME leaves just /.local/share.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share";
}

bool RegisterDocumentType(const std::string& dataFolder, const std::string& executablePath,
                          const std::string& iconFile) {
    const fs::path folder(dataFolder);
    bool mimeChanged = false;
    bool desktopChanged = false;
    bool iconsChanged = false;
    // A path starting with mime/ marks the mime package as changed; the other file marks the
    // desktop entry.
    for (const RegistrationFile& file : documentTypeFiles(executablePath)) {
        const bool changed = writeWhenDifferent(folder / file.path, file.content);
        (file.path.starts_with("mime/") ? mimeChanged : desktopChanged) |= changed;
    }
    for (const RegistrationFile& file : iconFiles(iconFile))
        iconsChanged |= writeWhenDifferent(folder / file.path, file.content);

    std::error_code error;
    // The mime tool also runs when mime.cache is missing, so a first registration gets its cache
    // even if the package file already matched.
    if (mimeChanged || !fs::exists(folder / "mime" / "mime.cache", error))
        runTool("update-mime-database", (folder / "mime").string());
    if (desktopChanged) runTool("update-desktop-database", (folder / "applications").string());
    // Icon changes count in the answer but start no tool.
    return mimeChanged || desktopChanged || iconsChanged;
}

void RegisterDocumentType() {
    try {
        RegisterDocumentType(userDataFolder(), platform::executablePath(), platform::dataPath("images1", "doc.ico"));
    } catch (...) {
        // The registration is a courtesy to the desktop: nothing of it may
        // stop the program from starting.
    }
}

} // namespace vl
