// Everything of the core library: #include <vexo/core.h> and link vexocore.
#pragma once

// Run-time layer
#include "vexo/rtl/base64.h"
#include "vexo/rtl/classes.h"
#include "vexo/rtl/codepages.h"
#include "vexo/rtl/dateutils.h"
#include "vexo/rtl/enuminfo.h"
#include "vexo/rtl/exceptions.h"
#include "vexo/rtl/export.h"
#include "vexo/rtl/formatdatetime.h"
#include "vexo/rtl/formatfloat.h"
#include "vexo/rtl/formatsettings.h"
#include "vexo/rtl/object.h"
#include "vexo/rtl/refcount.h"
#include "vexo/rtl/set.h"
#include "vexo/rtl/streams.h"
#include "vexo/rtl/syncobjs.h"
#include "vexo/rtl/sysutils.h"
#include "vexo/rtl/typeregistry.h"
#include "vexo/rtl/types.h"
#include "vexo/rtl/typinfo.h"
#include "vexo/rtl/unicode.h"
#include "vexo/rtl/value.h"
#include "vexo/rtl/valuecast.h"
#include "vexo/rtl/variant.h"
#include "vexo/rtl/zlib.h"

// Window system layer
#include "vexo/win/backend.h"
#include "vexo/win/clipboard.h"
#include "vexo/win/export.h"
#include "vexo/win/system.h"

// Graphics layer
#include "vexo/gfx/bgra_image.h"
#include "vexo/gfx/export.h"
#include "vexo/gfx/png.h"

// Network layer
#include "vexo/net/client_certificates.h"
#include "vexo/net/export.h"
#include "vexo/net/host_settings.h"
#include "vexo/net/http_request.h"
#include "vexo/net/session.h"
#include "vexo/net/url.h"

// Core library start-up and exports
#include "vexo/core/export.h"
#include "vexo/core/initialization.h"

// Foundation: string builders, lists, hash tables, tries, the string cursor, utility routines
#include "vexo/core/base/base64_strings.h"
#include "vexo/core/base/blur.h"
#include "vexo/core/base/char_classes.h"
#include "vexo/core/base/chunked_builder.h"
#include "vexo/core/base/colors.h"
#include "vexo/core/base/conversions.h"
#include "vexo/core/base/crc32.h"
#include "vexo/core/base/date_reader.h"
#include "vexo/core/base/fast_raw_string.h"
#include "vexo/core/base/fast_string.h"
#include "vexo/core/base/fast_string_list.h"
#include "vexo/core/base/geometry.h"
#include "vexo/core/base/id_dictionaries.h"
#include "vexo/core/base/id_list.h"
#include "vexo/core/base/name_offset.h"
#include "vexo/core/base/object_list.h"
#include "vexo/core/base/open_hash_table.h"
#include "vexo/core/base/string_dictionaries.h"
#include "vexo/core/base/string_parser.h"
#include "vexo/core/base/string_tables.h"
#include "vexo/core/base/string_trie.h"
#include "vexo/core/base/string_utils.h"
#include "vexo/core/base/text_files.h"
#include "vexo/core/base/tokens.h"
#include "vexo/core/base/urls.h"

// Node tree, node lists, XPath, element classes
#include "vexo/core/tree/element_classes.h"
#include "vexo/core/tree/node.h"
#include "vexo/core/tree/node_list.h"
#include "vexo/core/tree/xpath.h"

// HTML: tokenizer, entities, pull parser, attributes, encoders, colour text, HTML nodes, tree builder, writer
#include "vexo/core/html/char_bidi.h"
#include "vexo/core/html/color_names.h"
#include "vexo/core/html/color_text.h"
#include "vexo/core/html/html_attributes.h"
#include "vexo/core/html/html_charset.h"
#include "vexo/core/html/html_encode.h"
#include "vexo/core/html/html_encoding.h"
#include "vexo/core/html/html_entities.h"
#include "vexo/core/html/html_node.h"
#include "vexo/core/html/html_parser.h"
#include "vexo/core/html/html_parser_exception.h"
#include "vexo/core/html/html_tokenizer.h"
#include "vexo/core/html/html_writer.h"
#include "vexo/core/html/url_finder.h"

// XML nodes, JSON, serialisation, resource registry
#include "vexo/core/xml/json_parser.h"
#include "vexo/core/xml/json_parser_exception.h"
#include "vexo/core/xml/json_tokenizer.h"
#include "vexo/core/xml/tooltip_css.h"
#include "vexo/core/xml/xml_node.h"
#include "vexo/core/xml/xml_resources.h"

// Template engine
#include "vexo/core/template/template_context.h"
#include "vexo/core/template/template_functions.h"
#include "vexo/core/template/template_include.h"
#include "vexo/core/template/template_items.h"
#include "vexo/core/template/template_tokenizer.h"
#include "vexo/core/template/templates.h"

// Clipboard and HTTP client
#include "vexo/core/io/clipboard.h"
#include "vexo/core/io/html_clipboard.h"
#include "vexo/core/io/inet_client.h"

// Tweens, easing and the animation clock
#include "vexo/style/animation/abstract_animation.h"
#include "vexo/style/animation/animated_color.h"
#include "vexo/style/animation/animated_float.h"
#include "vexo/style/animation/animated_image.h"
#include "vexo/style/animation/animated_int.h"
#include "vexo/style/animation/animation_clock.h"
#include "vexo/style/animation/animation_thread.h"
#include "vexo/style/animation/easing.h"
