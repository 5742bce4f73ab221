# Placeholder tool file written beside an exported TXF file.
# The CAM system that reads the TXF file replaces it with its own tool data.
