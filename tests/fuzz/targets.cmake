# Fuzz targets: one line per parser of outside input; <name>.cpp beside
# this file holds the target and its seeds. Both the fuzz build and the
# test build read this list.
set(QUENDA_FUZZ_TARGETS
  reply_frames
  property_layouts
  packages
  streams
  data_file
  settings_file
  ini_file
  k792_replies
  setup_replies
  wifi_replies
  gprs_print_replies
  usb_disk
  odbc_ini
  spreadsheet_file
  voice_config
  xlsx_workbook
  xls_workbook
)
