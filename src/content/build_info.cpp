// Name and version of the build, shown by --help and written into bug reports.
namespace content {
const char* gameName() { return "Hangarix"; }
const char* gameVersion() { return "0.1.0"; }
} // namespace content
