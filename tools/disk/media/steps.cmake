# The steps of the demo disk's media, included by demo/CMakeLists.txt before the titles.
lexo_disk_step(media SOURCES media/* stats/*.csv)
lexo_disk_step(timelines SOURCES timelines/*)
lexo_disk_step(lists SOURCES lists/*)
lexo_disk_step(mediasheets AFTER media timelines EXTRA)
