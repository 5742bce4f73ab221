// The resource library needs one unit of its own; the compiled resources are
// registered by the objects that Qt's build support links into each program.
namespace tallemo_resources_anchor {
int anchor = 0;
}
